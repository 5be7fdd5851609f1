// The run sequence where the binary cannot be reached with an ordinary command line: an empty
// argument vector, and the program name taken from the first argument.

#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/run.h"
#include "io/output_stream.h"
#include "support/expected_usage.h"
#include "support/null_device.h"

namespace uptree {
namespace {

TEST(Run, WithoutAnyArgumentTheProgramNameIsEmpty) {
  std::string outText;
  std::string errText;
  int status = 0;
  {
    OutputStream out(outText);
    OutputStream err(errText);
    const char* const argv[] = {nullptr};
    status = runUptree(0, argv, out, err);
  }
  EXPECT_EQ(status, 10);
  EXPECT_EQ(errText, "");
  EXPECT_EQ(outText, testing::expectedUsage(""));
}

// The run, not the drawing, announces it on the error stream.
TEST(Run, PrintingTreeGoesToTheErrorStream) {
  std::string outText;
  std::string errText;
  {
    OutputStream out(outText);
    OutputStream err(errText);
    const std::string empty = testing::nullDevice();
    const char* const argv[] = {"uptree", "-t", "-f", empty.c_str(), nullptr};
    EXPECT_EQ(runUptree(4, argv, out, err), 0);
  }
  EXPECT_EQ(errText, "printing tree\n");
  EXPECT_EQ(outText, "9:9999/999.0\n\n");
}

TEST(Run, ProgramNameIsTheLastComponent) {
  struct NameCase {
    const char* argument;
    std::string name;
  };
  const NameCase cases[] = {
      {"uptree", "uptree"},
      {"/usr/local/bin/uptree", "uptree"},
      {"C:\\tools\\UPTREE.EXE", "UPTREE.EXE"},
      {"A:up.exe", "up.exe"},
      {"d:\\bin/old:new\\tree", "tree"},
      {"bin/", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(programNameOf(c.argument), c.name) << (c.argument ? c.argument : "(none)");
}

}  // namespace
}  // namespace uptree
