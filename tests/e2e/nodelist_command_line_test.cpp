// uptree-nodelist's command line: its options, their errors (status 2), files that cannot be
// read or written and a part that is not there (status 1). Its usage text is a case file,
// tests/cases/nodelist/usage.case.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/nodelist_run.h"

namespace uptree::testing {
namespace {

// One zone, one net and one node, enough for a tree of two links. The host belongs to no region,
// so it hangs straight under 2:2/0.0.
const std::string kNodelist =
    "Zone,2,S,P,O,1,300\r\nHost,5020,S,P,O,1,300\r\n,1,S,P,O,1,300,INA:one.example\r\n";
// Ends each message that comes with status 2; the rows with status 1 do not carry it. It has to
// stand above the table, because strings at namespace scope are built in the order they are
// written and the rows join it to their text.
const std::string kSeeUsage = " (uptree-nodelist -h shows the usage)\n";

// The rows fill this by position. The last two fields have defaults, so a row that expects no
// links can stop after the status, but one that sets stdoutPath has to write out links as well.
struct CommandCase {
  std::string name;
  std::vector<std::string> args;
  std::string err;
  int status;
  std::string links = "";
  // Standard output goes to this device (/dev/full) instead of being collected: POSIX only.
  std::optional<std::string> stdoutPath = std::nullopt;
};

// Names the row in the list of tests.
void PrintTo(const CommandCase& row, std::ostream* out) {
  *out << row.name;
}

class NodelistCommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(NodelistCommandLine, GivesItsStatusAndLines) {
  const CommandCase& row = GetParam();
#ifdef _WIN32
  if (row.stdoutPath) GTEST_SKIP() << "Windows has no device like /dev/full that is always full";
#endif
  // Every row gets the same two files with the same text. The one named -file lets
  // DoubleDashEndsOptions read a file whose name would otherwise be taken for an option.
  const NodelistRun run =
      runNodelist(row.args, {{"nodelist", kNodelist}, {"-file", kNodelist}}, row.stdoutPath);
  // The whole of standard error is compared, so a message too many fails the row. In
  // RefusedArgumentEndsTheOptions this shows that nothing is said about the -x that follows the
  // refused -a.
  EXPECT_EQ(run.err, row.err);
  EXPECT_EQ(run.status, row.status);
  EXPECT_EQ(run.links, row.links);
}

// The full tree of kNodelist. Rows with status 1 expect it too where only one input or the info
// list fails: in MissingFile the run reports the missing name, goes on to nodelist and still
// writes both links.
const std::string kAll = "2:2/0.0 2:5020/0.0\n2:5020/0.0 2:5020/1.0\n";

// Addresses count by value: -a 002:05020/0.00 chooses 2:5020/0.0 and gives its one link, to
// 2:5020/1.0. Options end at the first file name, so in OptionAfterAFileIsAFile the -n is a second
// file to open, not an option short of its argument.
const CommandCase kCommandCases[] = {
    {"NoArguments", {}, "uptree-nodelist: no file to read" + kSeeUsage, 2},
    {"InvalidOption", {"-x", "nodelist"}, "uptree-nodelist: invalid option -x" + kSeeUsage, 2},
    {"OptionAfterAFileIsAFile",
     {"nodelist", "-n"},
     "uptree-nodelist: cannot open -n: No such file or directory\n",
     1,
     kAll},
    {"MissingArgumentLast", {"-n"}, "uptree-nodelist: no argument for -n" + kSeeUsage, 2},
    {"NetWithoutZone",
     {"-n", "5020", "nodelist"},
     "uptree-nodelist: bad argument for -n: '5020': a net is zone:net, for example 2:5020" +
         kSeeUsage,
     2},
    {"ZoneNotANumber",
     {"-z", "z2", "nodelist"},
     "uptree-nodelist: bad argument for -z: 'z2': a zone is a number, for example 2" + kSeeUsage,
     2},
    {"RegionWithoutZone",
     {"-r", "50", "nodelist"},
     "uptree-nodelist: bad argument for -r: '50': a region is zone:region, for example 2:50" +
         kSeeUsage,
     2},
    {"NetWithANode",
     {"-n", "2:5020/1", "nodelist"},
     "uptree-nodelist: bad argument for -n: '2:5020/1': a net is zone:net, for example 2:5020" +
         kSeeUsage,
     2},
    {"AddressWithoutZone",
     {"-a", "5020/1", "nodelist"},
     "uptree-nodelist: bad argument for -a: '5020/1': an address is zone:net/node or "
     "zone:net/node.point, for example 2:5020/100" +
         kSeeUsage,
     2},
    {"AddressWithLeadingZeros",
     {"-a", "002:05020/0.00", "nodelist"},
     "",
     0,
     "2:5020/0.0 2:5020/1.0\n"},
    {"AddressWithTooManyParts",
     {"-a", "2:5020/1.2.3", "nodelist"},
     "uptree-nodelist: bad argument for -a: '2:5020/1.2.3': an address is zone:net/node or "
     "zone:net/node.point, for example 2:5020/100" +
         kSeeUsage,
     2},
    {"TwoParts",
     {"-z", "2", "-n", "2:5020", "nodelist"},
     "uptree-nodelist: -z, -r, -n and -a choose one part: give one of them" + kSeeUsage,
     2},
    {"WordWithoutInfoList",
     {"-w", "sysop", "nodelist"},
     "uptree-nodelist: -w chooses the word of the info list: give -i too" + kSeeUsage,
     2},
    {"UnknownWord",
     {"-w", "name", "-i", "info", "nodelist"},
     "uptree-nodelist: bad argument for -w: 'name': the word is host, system, place or sysop" +
         kSeeUsage,
     2},
    {"RefusedArgumentEndsTheOptions",
     {"-z", "2", "-a", "2:5020/1", "-x", "-h", "nodelist"},
     "uptree-nodelist: -z, -r, -n and -a choose one part: give one of them" + kSeeUsage,
     2},
    {"InfoListOverANodelist",
     {"-i", "nodelist", "nodelist"},
     "uptree-nodelist: -i would write over the nodelist nodelist" + kSeeUsage,
     2},
    {"ArgumentInTheSameWord", {"-n2:5020", "nodelist"}, "", 0, "2:5020/0.0 2:5020/1.0\n"},
    {"DoubleDashEndsOptions", {"--", "-file"}, "", 0, kAll},
    {"MissingFile",
     {"missing", "nodelist"},
     "uptree-nodelist: cannot open missing: No such file or directory\n",
     1,
     kAll},
    {"PartNotInTheNodelist",
     {"-n", "2:9999", "nodelist"},
     "uptree-nodelist: net 2:9999 is not in the nodelist\n",
     1},
    {"ZoneNotInTheNodelist",
     {"-z", "3", "nodelist"},
     "uptree-nodelist: zone 3 is not in the nodelist\n",
     1},
    {"EntryNotInTheNodelist",
     {"-a", "2:5020/7.1", "nodelist"},
     "uptree-nodelist: 2:5020/7.1 is not in the nodelist\n",
     1},
    {"UsageToDevFull",
     {"-h"},
     "uptree-nodelist: write error: No space left on device\n",
     1,
     "",
     "/dev/full"},
    {"LinksToDevFull",
     {"nodelist"},
     "uptree-nodelist: write error: No space left on device\n",
     1,
     "",
     "/dev/full"},
    {"InfoListCannotBeCreated",
     {"-i", "no/such/folder/info", "nodelist"},
     "uptree-nodelist: cannot create no/such/folder/info: No such file or directory\n",
     1,
     kAll},
    {"InfoListOntoAFolder",
     {"-i", ".", "nodelist"},
     "uptree-nodelist: cannot create .: Is a directory\n",
     1,
     kAll},
    {"NumbersWithLeadingZeros",
     {"-n", "0002:005020", "nodelist"},
     "",
     0,
     "2:5020/0.0 2:5020/1.0\n"},
    {"FolderToRead", {"."}, "uptree-nodelist: cannot open .: Is a directory\n", 1},
};

// The row's name becomes the end of the test's name, so it has to be unique in the table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NodelistCommandLine, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return info.param.name; });

// A read that fails names the line it was reading: on Linux a read of the process's own
// memory at offset 0, where nothing is mapped, fails at once, in line 1.
TEST(NodelistReadError, NamesTheLineItWasReading) {
#if !defined(__linux__) || defined(UPTREE_QEMU_USER)
  GTEST_SKIP() << "only a native Linux process has /proc/self/mem";
#endif
  const NodelistRun run = runNodelist({"/proc/self/mem"}, {});
  // The 1 is the line being read when the read failed, although no byte of it had arrived.
  EXPECT_EQ(run.err, "uptree-nodelist: /proc/self/mem:1: read error: Input/output error\n");
  EXPECT_EQ(run.status, 1);
}

#ifndef _WIN32
// A named pipe with nobody writing to it does not hold the run: it opens at once and holds
// nothing, as for every program of the three.
TEST(NodelistFiles, DoNotWaitForANamedPipeWithoutAWriter) {
  TempDir folder;
  folder.write("nodelist", kNodelist);
  // This is an ASSERT because without the pipe the run would only report a file it cannot open,
  // which says nothing about waiting.
  ASSERT_EQ(::mkfifo((folder.path() + "/fifo").c_str(), 0600), 0);
  // A plain open of a pipe for reading blocks until a writer comes. The pipe stands first, so a
  // run that waited for it would not get as far as the links of nodelist.
  const RunResult run = runNodelistIn(folder, {"fifo", "nodelist"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kAll);
}
#endif

}  // namespace
}  // namespace uptree::testing
