// The frame every program runs in, over a program of its own: what each way a command line
// ends writes and returns, with either contract a program may choose for a refused command
// line, and a fault of the work.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "io/output_stream.h"
#include "program/program_run.h"

namespace uptree::program {
namespace {

constexpr Option kTable[] = {
    {'x', nullptr, "a switch the program refuses"},
    {'h', nullptr, "the usage", SynopsisPlace::ownBrackets, true},
};

class TestReporter final : public Reporter {
 public:
  TestReporter(OutputStream& err, bool pointsToUsage)
      : Reporter(err, "prog", {.pointsToUsage = pointsToUsage, .quotesFileNames = true}) {}
  void refuse() { usageError("refused"); }
  void fileFault(std::string_view file) { fault(fileName(file) + ": bad"); }
};

struct FrameCase {
  const char* name;                // what the case tests, its name in the test list
  std::vector<const char*> words;  // after the program name; none at all: not even that
  bool refusalShowsUsage;          // uptree's contract, else the companions'
  std::string out;
  std::string err;
  int status;
};

// Names the case in test listings instead of dumping its bytes, pointers included.
void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << c.name;
}

class RunProgram : public ::testing::TestWithParam<FrameCase> {};

// The work writes "work" and reports a fault for every file named "bad\n".
TEST_P(RunProgram, WritesAndEndsAsTheProgramsContractSays) {
  const FrameCase& c = GetParam();
  std::vector<const char*> argv;
  if (!c.words.empty()) argv.push_back("prog");
  argv.insert(argv.end(), c.words.begin(), c.words.end());
  argv.push_back(nullptr);
  std::string outText;
  std::string errText;
  int status = -1;
  {
    OutputStream out(outText);
    OutputStream err(errText);
    TestReporter reporter(err, !c.refusalShowsUsage);
    std::vector<std::string> files;
    CommandLine commandLine{
        .options = kTable,
        .takeOption =
            [&](char, const char*) {
              reporter.refuse();
              return false;
            },
        .takeOperands = filesInto(files, reporter),
        .usageText = [] { return std::string("usage\n"); },
    };
    if (c.refusalShowsUsage) commandLine.end = {.usageStatus = 10, .refusedStatus = std::nullopt};
    status = runProgram(static_cast<int>(argv.size()) - 1, argv.data(), out, err, commandLine,
                        reporter, [&](OutputStream& work) {
                          work.write("work\n");
                          for (const std::string& file : files)
                            if (file == "bad\n") reporter.fileFault(file);
                        });
  }
  EXPECT_EQ(outText, c.out);
  EXPECT_EQ(errText, c.err);
  EXPECT_EQ(status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunProgram,
    ::testing::Values(
        FrameCase{"FilesRead", {"a", "b"}, false, "work\n", "", 0},
        FrameCase{"FaultOfTheWorkEndsWithOne",
                  {"a", "bad\n"},
                  false,
                  "work\n",
                  "prog: bad\\x0A: bad\n",
                  1},
        FrameCase{"UsageAsked", {"-h", "-q"}, false, "usage\n", "", 0},
        FrameCase{"UsageAskedOfAProgramWithItsOwnStatus", {"-h"}, true, "usage\n", "", 10},
        FrameCase{"InvalidOptionPointsToTheUsage",
                  {"-q", "a"},
                  false,
                  "",
                  "prog: invalid option -q (prog -h shows the usage)\n",
                  2},
        FrameCase{
            "InvalidOptionShowsTheUsage", {"-q"}, true, "usage\n", "prog: invalid option -q\n", 10},
        FrameCase{"OptionRefusedByTheProgram",
                  {"-x", "a"},
                  false,
                  "",
                  "prog: refused (prog -h shows the usage)\n",
                  2},
        FrameCase{
            "NoFile", {"--"}, false, "", "prog: no file to read (prog -h shows the usage)\n", 2},
        FrameCase{"NoArgumentAtAll",
                  {},
                  false,
                  "",
                  "prog: no file to read (prog -h shows the usage)\n",
                  2},
        FrameCase{"NoFileShowsTheUsage", {}, true, "usage\n", "prog: no file to read\n", 10}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uptree::program
