// uptree-paths over a packet, a *.MSG folder, a JAM and a Squish base, its output read by
// uptree -g: the tree that the messages' paths travelled, drawn exactly.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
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

// A packet comes through a pipe as it comes from a file; a base cannot, and says what is
// missing.
TEST(MailPipeline, ReadsAPacketFromAPipeAndSaysWhyNotABase) {
  TempDir folder;
  const SquishBase squish = squishBase({squishEchomail(echomail("", {"5020/3 4441 12000"}))});
  struct Row {
    std::string input;
    std::string out;
    std::string err;
    int status;
  };
  const std::vector<Row> rows = {
      {packetOf({echomail("RU.LINUX", {"5020/1042 4441 12000"})}),
       "RU.LINUX 1 5020/1042 4441 12000\n", "", 0},
      {squish.data.bytes(), "",
       "uptree-paths: /dev/stdin: content: a Squish base's .sqd, named so that the base's other "
       "files cannot be found\n",
       1},
      {jamBase(1, {jamEchomail(echomail("", {"1"}))}).headers.bytes(), "",
       "uptree-paths: /dev/stdin: content: a JAM base's .jhr, named so that the base's other "
       "files cannot be found\n",
       1},
  };
  for (const Row& row : rows) {
    RunOptions options;
    options.binary = pathsBinaryPath();
    options.argv0 = "uptree-paths";
    options.workDir = folder.path();
    options.stdinText = row.input;
    const RunResult paths = runUptree({"/dev/stdin"}, options);
    EXPECT_EQ(paths.out, row.out);
    EXPECT_EQ(paths.err, row.err);
    EXPECT_EQ(paths.status, row.status);
  }
}

// A named pipe with nobody writing to it does not hold the run: it opens at once and holds
// nothing.
TEST(MailPipeline, DoesNotWaitForANamedPipeWithoutAWriter) {
  TempDir folder;
  ASSERT_EQ(::mkfifo((folder.path() + "/fifo").c_str(), 0600), 0);
  const RunResult paths = runPaths({"fifo"}, folder.path());
  EXPECT_EQ(paths.err,
            "uptree-paths: fifo: content: not a packet, a *.MSG folder, a JAM base or a Squish "
            "base\n");
  EXPECT_EQ(paths.status, 1);
}
#endif

}  // namespace
}  // namespace uptree::testing
