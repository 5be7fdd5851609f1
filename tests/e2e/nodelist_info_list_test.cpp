// The info list uptree-nodelist writes with -i: each entry's internet host from its flags, or
// the field -w chooses; entries without a word are left out.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>

#include "support/nodelist_run.h"

namespace uptree::testing {
namespace {

struct HostCase {
  std::string name;
  std::string flags;
  std::string host;  // empty: the entry is not in the info list
};

// Names the row in the list of tests.
void PrintTo(const HostCase& row, std::ostream* out) {
  *out << row.name;
}

class NodelistInternetHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(NodelistInternetHost, IsTheWordOfTheEntry) {
  const HostCase& row = GetParam();
  // The zone line has no flags and so gives no host: the info list holds one line, for node 7, or
  // nothing. The flags of the row start at the eighth field.
  const std::string nodelist =
      "Zone,1,A,B,C,1,300\r\n,7,Sys,Place,Sysop,-Unpublished-,300," + row.flags + "\r\n";
  const NodelistRun run = runNodelist({"-i", "info", "nodelist"}, {{"nodelist", nodelist}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.links, "1:1/0.0 1:1/7.0\n");
  EXPECT_EQ(run.info, row.host.empty() ? "" : "1:1/7.0 " + row.host + "\n");
}

// A value that is only a number is a port, not a host. In FirstConnectionFlagWithAHost IBN has no
// value and IFC only 24554, so ITN gives the word and the later IBN does not count. INA goes
// before the connection flags even when it stands after them, unless it is empty, as in EmptyIna.
// For a bracketed IPv6 address the port is cut off after the closing bracket and the colons inside
// stay.
const HostCase kHostCases[] = {
    {"InaOnly", "CM,INA:bbs.example.org", "bbs.example.org"},
    {"IbnWithHostAndPort", "IBN:bbs.example.org:24554", "bbs.example.org"},
    {"IbnWithPortOnly", "IBN:24555", ""},
    {"BareIbn", "CM,IBN,XA", ""},
    {"InaWinsOverAnEarlierIbn", "IBN:other.example:24554,INA:bbs.example.org", "bbs.example.org"},
    {"FirstConnectionFlagWithAHost", "IBN,IFC:24554,ITN:telnet.example,IBN:binkp.example",
     "telnet.example"},
    {"EachConnectionFlag", "IVM:vmodem.example", "vmodem.example"},
    {"IftWithHost", "IFT:ftp.example:21", "ftp.example"},
    {"BracketedIpv6WithPort", "IBN:[2001:db8::1]:24554", "[2001:db8::1]"},
    {"StraySpacesAndLowerCase", " V32b, V42b , ibn : 24554 ,  ina:bbs.example.org ",
     "bbs.example.org"},
    {"EmptyIna", "INA:,IBN:binkp.example", "binkp.example"},
    {"NoFlags", "", ""},
    {"OtherFlagsOnly", "CM,XA,V34,U,ENC", ""},
    {"HostWithPunctuation", "INA:f1.n5020.z2.binkp.net", "f1.n5020.z2.binkp.net"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodelistInternetHost, ::testing::ValuesIn(kHostCases),
                         [](const auto& info) { return info.param.name; });

// Node 3 has no flags, so it is missing from the list of hosts but present in the lists of the
// other three fields.
const std::string kTwoNodes =
    "Zone,1,Zone_One,Here,Z_C,1,300,INA:z1.example\r\n"
    ",2,Two_BBS,Moscow,Ivan_Petrov,7-1,300,INA:two.example\r\n"
    "Pvt,3,Three,-,Anna,-Unpublished-,300\r\n";

// The field is both the argument of -w and the name of the test.
struct FieldCase {
  std::string field;
  std::string info;
};

// Names the row in the list of tests.
void PrintTo(const FieldCase& row, std::ostream* out) {
  *out << row.field;
}

class NodelistChosenWord : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NodelistChosenWord, IsTheFieldNamed) {
  const NodelistRun run =
      runNodelist({"-w", GetParam().field, "-i", "info", "nodelist"}, {{"nodelist", kTwoNodes}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.info, GetParam().info);
}

// The place of node 3 is a bare "-", which is taken as a word like any other, so its line is kept.
INSTANTIATE_TEST_SUITE_P(
    Fields, NodelistChosenWord,
    ::testing::Values(FieldCase{"host", "1:1/0.0 z1.example\n1:1/2.0 two.example\n"},
                      FieldCase{"system", "1:1/0.0 Zone_One\n1:1/2.0 Two_BBS\n1:1/3.0 Three\n"},
                      FieldCase{"place", "1:1/0.0 Here\n1:1/2.0 Moscow\n1:1/3.0 -\n"},
                      FieldCase{"sysop", "1:1/0.0 Z_C\n1:1/2.0 Ivan_Petrov\n1:1/3.0 Anna\n"}),
    [](const auto& info) { return info.param.field; });

TEST(NodelistInfoList, HoldsOnlyThePartsEntriesWithTheRootFirst) {
  // The Boss line hangs the point under node 2, the chosen root. The zone's z1.example stays out,
  // since 1:1/0.0 lies above that root.
  const NodelistRun run =
      runNodelist({"-a", "1:1/2", "-i", "info", "nodelist"},
                  {{"nodelist", kTwoNodes + "Boss,1:1/2\r\n,1,P,P,P,-,300,INA:point.example\r\n"}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.links, "1:1/2.0 1:1/2.1\n");
  EXPECT_EQ(run.info, "1:1/2.0 two.example\n1:1/2.1 point.example\n");
}

TEST(NodelistInfoList, APointChosenByItsAddressIsItsOwnSubtree) {
  const NodelistRun run = runNodelist(
      {"-a", "1:1/2.52", "-i", "info", "nodelist", "points"},
      {{"nodelist", kTwoNodes}, {"points", "Boss,1:1/2\r\n,52,P,P,P,-,300,INA:p52.example\r\n"}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // A link needs two entries and nothing lies under this point, so the link list is empty while
  // the info list still names the root.
  EXPECT_EQ(run.links, "");
  EXPECT_EQ(run.info, "1:1/2.52 p52.example\n");
}

// The ways a name may reach the nodelist that -i would replace.
struct OtherNameCase {
  std::string name;
  // Gives the name, making what it needs in `folder`, where the nodelist is "nodelist".
  std::function<std::string(const TempDir& folder)> nameOf;
};

// Names the row in the list of tests.
void PrintTo(const OtherNameCase& row, std::ostream* out) {
  *out << row.name;
}

class NodelistInfoListOverTheNodelist : public ::testing::TestWithParam<OtherNameCase> {};

TEST_P(NodelistInfoListOverTheNodelist, IsRefusedAndLeavesItWhole) {
  TempDir folder;
  folder.write("nodelist", kTwoNodes);
  std::string name;
  // Making a link can throw where the file system has none or the account may not create them. The
  // skip keeps that from counting as a failure of the program.
  try {
    name = GetParam().nameOf(folder);
  } catch (const std::filesystem::filesystem_error& error) {
    GTEST_SKIP() << "the system makes no such link here: " << error.what();
  }
  const RunResult run = runNodelistIn(folder, {"-i", name, "nodelist"});
  EXPECT_EQ(run.err, "uptree-nodelist: -i would write over the nodelist " + name +
                         " (uptree-nodelist -h shows the usage)\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // A nodelist that had been opened for writing and cut to nothing would show here, even with the
  // right message and status.
  EXPECT_EQ(readFile(folder.path() + "/nodelist"), kTwoNodes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NodelistInfoListOverTheNodelist,
    ::testing::Values(
        OtherNameCase{"ThroughTheCurrentFolder", [](const TempDir&) { return "./nodelist"; }},
        OtherNameCase{"AbsolutePath",
                      [](const TempDir& folder) { return folder.path() + "/nodelist"; }},
        OtherNameCase{"HardLink",
                      [](const TempDir& folder) {
                        // Neither of the two names leads to the other, so comparing paths, even
                        // resolved ones, does not tell that they are one file.
                        std::filesystem::create_hard_link(folder.path() + "/nodelist",
                                                          folder.path() + "/linked");
                        return std::string("linked");
                      }},
        OtherNameCase{"SymbolicLink",
                      [](const TempDir& folder) {
                        std::filesystem::create_symlink("nodelist", folder.path() + "/link");
                        return std::string("link");
                      }}),
    [](const auto& info) { return info.param.name; });

// No run here gives this line, so a file that still holds it has not been replaced.
const std::string kEarlierInfo = "1:1/0.0 earlier.example\n";

#ifndef _WIN32
// A run killed halfway, by a signal Windows does not have.

// A nodelist of `count` nodes, each with a host: an info list of many blocks.
std::string nodesWithHosts(int count) {
  std::string nodelist = "Zone,1,S,P,O,1,300\r\n";
  // `count` has to stay at 65535 or less, the highest number an entry may have. With 60000 the
  // nodelist is about 2.2 million bytes and its info list would be about 1.5 million.
  for (int number = 1; number <= count; ++number)
    nodelist += "," + std::to_string(number) + ",S,P,O,1,300,INA:node.example\r\n";
  return nodelist;
}

TEST(NodelistInfoListReplaced, OnlyWhenTheRunWroteItWhole) {
  TempDir folder;
  folder.write("info", kEarlierInfo);
  RunOptions options;
  options.binary = nodelistBinaryPath();
  options.argv0 = "uptree-nodelist";
  options.workDir = folder.path();
  options.stdoutPath = "/dev/null";
  options.stdinText = nodesWithHosts(60000);
  options.killWhenFed = true;
  const RunResult run = runUptree({"-i", "info", "/dev/stdin"}, options);
  // SIGKILL cannot be caught, so the program gets no chance to finish the list or tidy up. The
  // check also shows that the run did not end by itself first, when info would rightly hold the
  // new list.
  EXPECT_EQ(run.signal, SIGKILL);
  EXPECT_EQ(readFile(folder.path() + "/info"), kEarlierInfo);
}
#endif

TEST(NodelistInfoListReplaced, ThroughASymbolicLinkTheFileItLeadsTo) {
  TempDir folder;
  folder.write("nodelist", kTwoNodes);
  folder.write("hosts", kEarlierInfo);
  try {
    std::filesystem::create_symlink("hosts", folder.path() + "/info");
  } catch (const std::filesystem::filesystem_error& error) {
    GTEST_SKIP() << "the system makes no such link here: " << error.what();
  }
  const RunResult run = runNodelistIn(folder, {"-i", "info", "nodelist"});
  EXPECT_EQ(run.status, 0);
  // A new file moved onto the name info would take the place of the link. The link has to stay,
  // and hosts behind it has to get the new lines.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() + "/info"));
  EXPECT_EQ(readFile(folder.path() + "/hosts"), "1:1/0.0 z1.example\n1:1/2.0 two.example\n");
}

TEST(NodelistInfoListReplaced, NotWhenItIsADevice) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no /dev/null to name";
#else
  TempDir folder;
  folder.write("nodelist", kTwoNodes);
  const RunResult run = runNodelistIn(folder, {"-i", "/dev/null", "nodelist"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // A plain file put in the place of the device, which a run with enough rights could do, would
  // show here.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
#endif
}

// A run started with standard output or standard error closed: the info list holds its own
// lines alone, and a closed standard output is a write error.
struct ClosedStreamCase {
  std::string name;
  bool closeStdout;
  std::string nodelist;
  std::string err;
};

// Names the row in the list of tests.
void PrintTo(const ClosedStreamCase& row, std::ostream* out) {
  *out << row.name;
}

class NodelistWithAClosedStream : public ::testing::TestWithParam<ClosedStreamCase> {};

TEST_P(NodelistWithAClosedStream, WritesTheInfoListAlone) {
  const ClosedStreamCase& row = GetParam();
  TempDir folder;
  folder.write("nodelist", row.nodelist);
  RunOptions options;
  options.binary = nodelistBinaryPath();
  options.argv0 = "uptree-nodelist";
  options.workDir = folder.path();
  options.closeStdout = row.closeStdout;
  options.closeStderr = !row.closeStdout;
  const RunResult run = runUptree({"-i", "info", "nodelist"}, options);
  EXPECT_EQ(run.err, row.err);
  EXPECT_EQ(run.status, 1);
  // On POSIX a newly opened file gets the lowest free descriptor, so with 1 or 2 closed the info
  // file could get that number, and links or messages would then land in it. Finding just these
  // two lines shows that none did.
  EXPECT_EQ(readFile(folder.path() + "/info"), "1:1/0.0 z1.example\n1:1/2.0 two.example\n");
}

// The rows end with status 1 for different reasons. With standard output closed the links cannot
// be written. With standard error closed the cause is node 2 listed again: its message has nowhere
// to go, so err is empty and the status alone tells of it.
INSTANTIATE_TEST_SUITE_P(
    Streams, NodelistWithAClosedStream,
    ::testing::Values(ClosedStreamCase{"StandardOutput", true, kTwoNodes,
                                       "uptree-nodelist: write error: Bad file descriptor\n"},
                      ClosedStreamCase{"StandardError", false, kTwoNodes + ",2,S,P,O,1,300\r\n",
                                       ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace uptree::testing
