// uptree-paths over a packet, a *.MSG folder, a JAM and a Squish base, its output read by
// uptree -g: the tree that the messages' paths travelled, drawn exactly.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/jam_writer.h"
#include "support/msg_folder_writer.h"
#include "support/packet_writer.h"
#include "support/run_binary.h"
#include "support/squish_writer.h"

namespace uptree::testing {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RunResult runPaths(const std::vector<std::string>& args, const std::string& workDir) {
  RunOptions options;
  options.binary = pathsBinaryPath();
  options.argv0 = "uptree-paths";
  options.workDir = workDir;
  options.stdoutPath = workDir + "/paths";
  return runUptree(args, options);
}

TEST(MailPipeline, UptreeDrawsTheTreeThatTheMailTravelled) {
  TempDir folder;
  // Tags that uptree -g would misread if they stood as they are, one path over two lines.
  folder.write("in.pkt", packetOf({echomail("RU.LINUX", {"5020/1042 4441 12000"}),
                                   echomail("5020.LOCAL", {"5020/1042 4441", "12000"}),
                                   echomail("RU.LINUX", {"5030/1 5020/1042 4441 12000"})},
                                  PacketHeader::twoPlus));
  std::filesystem::create_directory(folder.path() + "/x");
  TestMessage withoutAreaLine = echomail("", {"5020/52 400 401 5020/1042 12000"});
  withoutAreaLine.areaLine = false;
  writeMsgFolder(folder.path() + "/x",
                 {{1, withoutAreaLine}, {2, echomail(".", {"5020/52 402 4441 12000"})}});

  writeJamBase(folder.path() + "/ru.linux",
               jamBase(101, {jamEchomail(echomail("", {"5020/2 5020/1042 4441", "12000"}))}));
  writeSquishBase(folder.path() + "/sq",
                  squishBase({squishEchomail(echomail("", {"5020/3 4441", "12000"}))}));

  const RunResult paths = runPaths({"in.pkt", "x", "ru.linux.jdt", "sq.sqd"}, folder.path());
  ASSERT_EQ(paths.err, "");
  ASSERT_EQ(paths.status, 0);

  RunOptions options;
  options.workDir = folder.path();
  const RunResult tree = runUptree({"-t", "-g", "paths", "-a", "2:5020/12000"}, options);
  EXPECT_EQ(tree.err, "printing tree\n");
  EXPECT_EQ(tree.status, 0);
  EXPECT_EQ(tree.out,
            "2:5020/12000.0\n"
            " \xC0 2:5020/4441.0\n"
            "    \xC3 2:5020/3.0\n"
            "    \xC3 2:5020/402.0\n"
            "    \xC0 2:5020/1042.0\n"
            "       \xC3 2:5020/2.0\n"
            "       \xC3 2:5020/401.0\n"
            "       \xB3  \xC0 2:5020/400.0\n"
            "       \xB3     \xC0 2:5020/52.0\n"
            "       \xC0 2:5030/1.0\n"
            "\n");
  EXPECT_EQ(readFile(folder.path() + "/paths"),
            "RU.LINUX 1 5020/1042 4441 12000\n"
            "AREA:5020.LOCAL 2 5020/1042 4441 12000\n"
            "RU.LINUX 3 5030/1 5020/1042 4441 12000\n"
            "AREA:x 1 5020/52 400 401 5020/1042 12000\n"
            "AREA:. 2 5020/52 402 4441 12000\n"
            "ru.linux 101 5020/2 5020/1042 4441 12000\n"
            "sq 1 5020/3 4441 12000\n");
}

TEST(MailPipeline, ADamagedFileEndsTheRunWithStatusOneAfterTheOthers) {
  TempDir folder;
  const std::string packet = packetOf({echomail("A.B", {"5020/1 2"})});
  folder.write("cut.pkt", packet.substr(0, packet.size() - 3));
  folder.write("good.pkt", packetOf({echomail("C.D", {"5020/3 4"})}));
  const RunResult paths = runPaths({"cut.pkt", "missing.pkt", "good.pkt"}, folder.path());
  EXPECT_EQ(paths.err,
            "uptree-paths: cut.pkt: message 1: cut off by the end of the file\n"
            "uptree-paths: cannot open missing.pkt: No such file or directory\n");
  EXPECT_EQ(paths.status, 1);
}

#ifndef _WIN32
// The README's pipeline as it stands, uptree-paths on a base named by its name alone and
// uptree -g reading the records from /dev/stdin: a Squish base and a JAM base.
TEST(MailPipeline, TheReadmePipelineDrawsABaseNamedByItsName) {
  TempDir folder;
  writeSquishBase(folder.path() + "/ru.linux.chainik",
                  squishBase({squishEchomail(echomail("", {"5020/3 4441 12000"}))}));
  writeJamBase(folder.path() + "/ru.linux.jam",
               jamBase(7, {jamEchomail(echomail("", {"5020/2 4441", "12000"}))}), true);
  for (const std::string base : {"ru.linux.chainik", "ru.linux.jam"}) {
    RunOptions options;
    options.binary = pathsBinaryPath();
    options.argv0 = "uptree-paths";
    options.workDir = folder.path();
    const RunResult records = runUptree({base}, options);
    EXPECT_EQ(records.err, "") << base;
    EXPECT_EQ(records.status, 0) << base;

    RunOptions draw;
    draw.workDir = folder.path();
    draw.stdinText = records.out;
    const RunResult tree = runUptree({"-t", "-g", "/dev/stdin", "-a", "2:5020/12000"}, draw);
    EXPECT_EQ(tree.out, std::string("2:5020/12000.0\n \xC0 2:5020/4441.0\n    \xC0 2:5020/") +
                            (base == "ru.linux.jam" ? "2" : "3") + ".0\n\n")
        << base;
  }
}

// The README's pipeline of uptree-routes: the records of a packet through /dev/stdin, in which
// 2:5080/102 moved from one uplink to another.
TEST(MailPipeline, TheRoutesPipelineFindsAnUplinkThatMoved) {
  TempDir folder;
  folder.write("in.pkt", packetOf({echomail("RU.LINUX", {"5080/102 5020/1042 12000"}),
                                   echomail("RU.LINUX", {"5080/102 5020/1042", "12000"}),
                                   echomail("RU.LINUX", {"5080/102 5020/545 12000"}),
                                   echomail("RU.LINUX", {"5080/102 5020/545 12000"})}));
  RunOptions options;
  options.binary = pathsBinaryPath();
  options.argv0 = "uptree-paths";
  options.workDir = folder.path();
  const RunResult records = runUptree({"in.pkt"}, options);
  ASSERT_EQ(records.status, 0) << records.err;

  RunOptions routes;
  routes.binary = routesBinaryPath();
  routes.argv0 = "uptree-routes";
  routes.workDir = folder.path();
  routes.stdinText = records.out;
  const RunResult found = runUptree({"-a", "2:5020/12000", "/dev/stdin"}, routes);
  EXPECT_EQ(found.out,
            "RU.LINUX 2:5080/102.0 2:5020/545.0 2 3 4\n"
            "RU.LINUX 2:5080/102.0 2:5020/1042.0 2 1 2\n");
  EXPECT_EQ(found.err, "");
  EXPECT_EQ(found.status, 0);
}

// A packet comes through a pipe as it comes from a file; a base cannot, and says what is
// missing, or, named as its own file, that a pipe is no file of a base; an empty pipe says that
// it is empty.
TEST(MailPipeline, ReadsAPacketFromAPipeAndSaysWhyNotABase) {
  TempDir folder;
  const SquishBase squish = squishBase({squishEchomail(echomail("", {"5020/3 4441 12000"}))});
  const JamBase jam = jamBase(1, {jamEchomail(echomail("", {"1"}))});
  for (const char* name : {"in.sqd", "in.jhr"}) {
    std::filesystem::create_symlink("/dev/stdin", folder.path() + "/" + name);
  }
  struct Row {
    std::string input;
    std::string out;
    std::string err;
    int status;
    std::string name = "/dev/stdin";
  };
  const std::vector<Row> rows = {
      {packetOf({echomail("RU.LINUX", {"5020/1042 4441 12000"})}),
       "RU.LINUX 1 5020/1042 4441 12000\n", "", 0},
      {squish.data.bytes(), "",
       "uptree-paths: /dev/stdin: content: a Squish base's .sqd, named so that the base's other "
       "files cannot be found\n",
       1},
      {jam.headers.bytes(), "",
       "uptree-paths: /dev/stdin: content: a JAM base's .jhr, named so that the base's other "
       "files cannot be found\n",
       1},
      {squish.data.bytes(), "", "uptree-paths: cannot open in.sqd: Illegal seek\n", 1, "in.sqd"},
      {jam.headers.bytes(), "", "uptree-paths: cannot open in.jhr: Illegal seek\n", 1, "in.jhr"},
      {"", "", "uptree-paths: /dev/stdin: content: empty\n", 1},
  };
  for (const Row& row : rows) {
    RunOptions options;
    options.binary = pathsBinaryPath();
    options.argv0 = "uptree-paths";
    options.workDir = folder.path();
    options.stdinText = row.input;
    const RunResult paths = runUptree({row.name}, options);
    EXPECT_EQ(paths.out, row.out) << row.name;
    EXPECT_EQ(paths.err, row.err) << row.name;
    EXPECT_EQ(paths.status, row.status) << row.name;
  }
}

// A named pipe with nobody writing to it does not hold the run: it opens at once and is
// empty.
TEST(MailPipeline, DoesNotWaitForANamedPipeWithoutAWriter) {
  TempDir folder;
  ASSERT_EQ(::mkfifo((folder.path() + "/fifo").c_str(), 0600), 0);
  const RunResult paths = runPaths({"fifo"}, folder.path());
  EXPECT_EQ(paths.err, "uptree-paths: fifo: content: empty\n");
  EXPECT_EQ(paths.status, 1);
}
#endif

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Every second message with a PATH word that is no address: more than 128 KiB of lines on
// standard error between the records on standard output.
constexpr int kMixedMessages = 4000;

std::string mixedPacket() {
  std::vector<TestMessage> messages;
  for (int i = 0; i < kMixedMessages; ++i) {
    messages.push_back(echomail("A.B", {i % 2 == 0 ? "5020/1 2" : "5020/1 x2"}));
  }
  return packetOf(messages);
}

std::string mixedRecord(int i) {
  return "A.B " + std::to_string(i + 1) + " 5020/1 2\n";
}

std::string mixedLine(int i) {
  return "uptree-paths: mixed.pkt: message " + std::to_string(i + 1) +
         ": PATH holds 'x2', which is not an address\n";
}

// The records and lines of the mixed packet: on their own streams, or in one as they
// alternate.
std::string mixedStream(bool records, bool lines) {
  std::string out;
  for (int i = 0; i < kMixedMessages; ++i) {
    if (i % 2 == 0 && records) out += mixedRecord(i);
    if (i % 2 == 1 && lines) out += mixedLine(i);
  }
  return out;
}

const std::string kGoodRecord = "A.B 1 5020/1 2\n";
const std::string kMissing = "uptree-paths: cannot open missing.pkt: No such file or directory\n";
const std::string kDiskFull = "uptree-paths: write error: No space left on device\n";
constexpr char kNoFullDevice[] = "Windows has no device like /dev/full that is always full";

enum class Stdout { collected, devFull, closed };

// One run of uptree-paths: its files, where its standard output goes, and the bytes and
// status it must end with.
struct PathsRow {
  const char* name = "";
  std::vector<std::string> args = {};
  std::vector<InputFile> files = {};         // a name with a folder in it makes that folder
  std::vector<std::string> unreadable = {};  // files and folders made unreadable after
  Text stdinText = nullptr;                  // standard input through a pipe, else the null device
  Stdout stdoutTo = Stdout::collected;
  Text out = nullptr;     // expected standard output when it is collected, else empty
  Text err = nullptr;     // expected standard error, else empty
  Text merged = nullptr;  // expected bytes of both streams into one pipe, if a second run
  int status = 0;
  const char* posixOnly = nullptr;
};

Text text(std::string value) {
  return [value] { return value; };
}

Text goodPacket() {
  return [] { return packetOf({echomail("A.B", {"5020/1 2"})}); };
}

const std::vector<PathsRow>& pathsRows() {
  static const std::vector<PathsRow> table = {
      {.name = "RecordsToDevFull",
       .args = {"good.pkt"},
       .files = {{"good.pkt", goodPacket()}},
       .stdoutTo = Stdout::devFull,
       .err = text(kDiskFull),
       .status = 1,
       .posixOnly = kNoFullDevice},
      {.name = "UsageToDevFull",
       .args = {"-h"},
       .stdoutTo = Stdout::devFull,
       .err = text(kDiskFull),
       .status = 1,
       .posixOnly = kNoFullDevice},
      // The first file's records fill the output buffer, so the write fails while it is
      // read: no further file is read.
      {.name = "WriteErrorEndsTheReading",
       .args = {"long.pkt", "missing.pkt"},
       .files = {{"long.pkt",
                  [] { return packetOf({echomail("A.B", {repeated("5020/1 ", 30000)})}); }}},
       .stdoutTo = Stdout::devFull,
       .err = text(kDiskFull),
       .status = 1,
       .posixOnly = kNoFullDevice},
      {.name = "RecordsToClosedDescriptor",
       .args = {"good.pkt"},
       .files = {{"good.pkt", goodPacket()}},
       .stdoutTo = Stdout::closed,
       .err = text("uptree-paths: write error: Bad file descriptor\n"),
       .status = 1},
      {.name = "RecordsAndLinesInTheirOrder",
       .args = {"good.pkt", "missing.pkt", "good.pkt"},
       .files = {{"good.pkt", goodPacket()}},
       .out = text(kGoodRecord + kGoodRecord),
       .err = text(kMissing),
       .merged = text(kGoodRecord + kMissing + kGoodRecord),
       .status = 1},
      {.name = "RecordsBetweenMoreThanTheBufferOfLines",
       .args = {"mixed.pkt"},
       .files = {{"mixed.pkt", mixedPacket}},
       .out = [] { return mixedStream(true, false); },
       .err = [] { return mixedStream(false, true); },
       .merged = [] { return mixedStream(true, true); },
       .status = 1},
      {.name = "AreaAttachedToItsOption",
       .args = {"-ARU.LINUX", "areas.pkt"},
       .files = {{"areas.pkt",
                  [] {
                    return packetOf({echomail("XU.LINUX", {"1/1 1"}),
                                     echomail("RU.LINUX", {"1/1 2"}),
                                     echomail("RU.OTHER", {"1/1 3"})});
                  }}},
       .out = text("RU.LINUX 2 1/1 2\n")},
      {.name = "FileUsedAsFolder",
       .args = {"good.pkt/x"},
       .files = {{"good.pkt", goodPacket()}},
       .err = text("uptree-paths: cannot open good.pkt/x: Not a directory\n"),
       .status = 1,
       .posixOnly = "Windows gives another reason for a path through a file"},
      {.name = "UnreadableFolder",
       .args = {"ru.linux"},
       .files = {{"ru.linux/1.msg", [] { return storedMessage(echomail("A.B", {"1/1 2"})); }}},
       .unreadable = {"ru.linux"},
       .err = text("uptree-paths: cannot open ru.linux: Permission denied\n"),
       .status = 1,
       .posixOnly = "Windows keeps no read permission that a program can take away"},
      {.name = "UnreadableStoredMessage",
       .args = {"ru.linux"},
       .files = {{"ru.linux/1.msg", [] { return storedMessage(echomail("A.B", {"1/1 1"})); }},
                 {"ru.linux/2.msg", [] { return storedMessage(echomail("A.B", {"1/1 2"})); }},
                 {"ru.linux/3.msg", [] { return storedMessage(echomail("A.B", {"1/1 3"})); }}},
       .unreadable = {"ru.linux/2.msg"},
       .out = text("A.B 1 1/1 1\nA.B 3 1/1 3\n"),
       .err = text("uptree-paths: cannot open ru.linux/2.msg: Permission denied\n"),
       .status = 1,
       .posixOnly = "Windows keeps no read permission that a program can take away"},
  };
  return table;
}

// Names the row in test listings instead of dumping its contents.
void PrintTo(const PathsRow& row, std::ostream* out) {
  *out << row.name;
}

std::string orEmpty(const Text& bytes) {
  return bytes ? bytes() : "";
}

// True when the files the row makes unreadable can no longer be opened: a user who may read
// every file (root) reads them still.
bool makeUnreadable(const TempDir& folder, const std::vector<std::string>& names) {
  namespace fs = std::filesystem;
  bool shut = true;
  for (const std::string& name : names) {
    const fs::path path = folder.path() + "/" + name;
    fs::permissions(path, fs::perms::none);
    shut = shut && (fs::is_directory(path) ? !std::ifstream(path / "1.msg").is_open()
                                           : !std::ifstream(path).is_open());
  }
  return shut;
}

class PathsRunTest : public ::testing::TestWithParam<PathsRow> {};

TEST_P(PathsRunTest, EndsWithExpectedStatusAndOutput) {
  const PathsRow& row = GetParam();
#ifdef _WIN32
  if (row.posixOnly) GTEST_SKIP() << row.posixOnly;
#endif
  TempDir folder;
  for (const InputFile& file : row.files) {
    std::filesystem::create_directories(
        std::filesystem::path(folder.path() + "/" + file.name).parent_path());
    folder.write(file.name, file.content());
  }
  const bool shut = makeUnreadable(folder, row.unreadable);
  // Lets the folder's removal through again, however the test ends.
  struct Reopen {
    const TempDir& folder;
    const std::vector<std::string>& names;
    ~Reopen() {
      for (const std::string& name : names) {
        std::filesystem::permissions(folder.path() + "/" + name, std::filesystem::perms::owner_all);
      }
    }
  } reopen{folder, row.unreadable};
  if (!shut) GTEST_SKIP() << "this user may read every file";

  RunOptions options;
  options.binary = pathsBinaryPath();
  options.argv0 = "uptree-paths";
  options.workDir = folder.path();
  if (row.stdinText) options.stdinText = row.stdinText();
  if (row.stdoutTo == Stdout::devFull) options.stdoutPath = "/dev/full";
  options.closeStdout = row.stdoutTo == Stdout::closed;
  const RunResult result = runUptree(row.args, options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, row.status);
  EXPECT_EQ(escapeBytes(result.err), escapeBytes(orEmpty(row.err)));
  EXPECT_EQ(escapeBytes(result.out), escapeBytes(orEmpty(row.out)));
  if (!row.merged) return;
  options.mergeStderr = true;
  const RunResult merged = runUptree(row.args, options);
  EXPECT_EQ(escapeBytes(merged.out), escapeBytes(row.merged())) << "stdout+stderr";
  EXPECT_EQ(merged.status, row.status) << "status with stdout+stderr";
}

INSTANTIATE_TEST_SUITE_P(Rows, PathsRunTest, ::testing::ValuesIn(pathsRows()),
                         [](const ::testing::TestParamInfo<PathsRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace uptree::testing
