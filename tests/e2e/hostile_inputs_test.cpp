// Hostile input from end to end: whatever the bytes in the files, on the command line or the
// state of standard output, uptree ends with one of its own statuses and outputs. One row per
// input, each with its expected exit status, standard error (exactly or its start) and
// standard output. Big inputs are generated when their row runs.

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/drawing_segments.h"
#include "support/packet_writer.h"
#include "support/run_binary.h"

namespace uptree::testing {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;

Text text(std::string value) {
  return [value] { return value; };
}

// Standard output of a run with -t: the lines of the drawing, then one empty line.
Text drawing(std::vector<std::string> lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return text(out + "\n");
}

std::string repeated(std::string_view piece, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + piece.size());
  while (out.size() < bytes) out += piece;
  return out;
}

std::string allByteValues() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  return bytes;
}

std::string nonWhitespaceBytes() {
  std::string bytes;
  for (char c : allByteValues())
    if (c != ' ' && (c < '\t' || c > '\r')) bytes += c;
  return bytes;
}

// The line of a reader that stopped on line 1 of `file` at a byte that cannot begin an address.
std::string stoppedAt(const std::string& file, const std::string& quotedItem) {
  return "uptree: " + file + ":1: reading stopped at '" + quotedItem + "': not an address\n";
}

// All byte values from 0 on, quoted: the item ends at the tab, 0x09.
const std::string kFirstNineBytes = "\\x00\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08";

std::string address(int node) {
  return "1:1/" + std::to_string(node);
}

// 1,000,000 links that are all refused, half because the downlink is in the tree already and
// half because the uplink is not.
std::string refusedLinks() {
  std::string links = "1:1/1 1:1/2\n";
  for (int pair = 0; pair < 500000; ++pair) links += "1:1/1 1:1/2\n2:2/2 2:2/3\n";
  return links;
}

std::string refusalMessages() {
  std::string err;
  for (int pair = 0; pair < 500000; ++pair)
    err += "Error, 1:1/2.0 already added\n: 1:1/2.0\nError, cannot found 2:2/2.0\n";
  return err + "printing tree\n";
}

// A chain 100,000 links deep, each address written relative to the one before it.
std::string chainLinks() {
  std::string links = "1:1/1 2\n";
  for (int node = 2; node < 100001; ++node)
    links += std::to_string(node) + " " + std::to_string(node + 1) + "\n";
  return links;
}

// The same depth from 100,000 records of two addresses: each offers its second address to the
// root, refused as it is in the tree already, and hangs its first under its second.
std::string chainRecords() {
  std::string paths;
  for (int node = 2; node < 100002; ++node)
    paths += "ab cd " + std::to_string(node) + " " + std::to_string(node - 1) + "\n";
  return paths;
}

constexpr int kStarSize = 100000;

std::string starLinks() {
  std::string links;
  for (int node = 2; node < 2 + kStarSize; ++node) links += "1:1/1 " + address(node) + "\n";
  return links;
}

// An entry for every node of the star, the root included, in reverse order and each written
// in full, and entries for addresses that are not in the tree.
std::string starInfo() {
  std::string info;
  for (int node = 1 + kStarSize; node >= 1; --node)
    info += address(node) + " host" + std::to_string(node) + "\n" + address(-node) + " none\n";
  return info;
}

std::string starDrawing(bool withInfo) {
  std::string out = withInfo ? "1:1/1.0 host1\n" : "1:1/1.0\n";
  for (int node = 2; node < 2 + kStarSize; ++node) {
    out += (node + 1 < 2 + kStarSize ? kBranch : kLastBranch) + address(node) + ".0";
    out += withInfo ? " host" + std::to_string(node) + "\n" : "\n";
  }
  return out + "\n";
}

enum class Stdout { collected, devNull, devFull, closed, pipeClosedEarly };

struct Row {
  const char* name = "";
  std::vector<std::string> args = {};
  std::vector<InputFile> files = {};
  Stdout stdoutTo = Stdout::collected;
  bool brokenPipeIgnored = false;  // the process starts with SIGPIPE ignored
  bool stdinClosed = false;        // standard input is a closed descriptor
  // Into a pipe closed early the process may also end by SIGPIPE instead of with this status,
  // unless it ignores SIGPIPE.
  int status = 0;
  Text err = text("printing tree\n");
  Text out = nullptr;  // expected standard output when it is collected
  // Why the row cannot mean the same on Windows, for a row that runs on POSIX systems only.
  const char* posixOnly = nullptr;
};

constexpr char kNoFullDevice[] = "Windows has no device like /dev/full that is always full";

const std::vector<Row>& rows() {
  static const std::string kRoot = "9:9999/999.0";
  static const std::string kCannotOpenDot = "uptree: cannot open .: Is a directory\n";
  static const std::string kMissing = "uptree: cannot open missing: No such file or directory\n";
  static const std::vector<Row> table = {
      {.name = "EmptyLinkListAndInfoList",
       .args = {"-t", "-f", "empty", "-i", "empty"},
       .files = {{"empty", text("")}},
       .out = drawing({kRoot})},
      {.name = "EmptyPathFile",
       .args = {"-t", "-g", "empty", "-a", "1:1/1"},
       .files = {{"empty", text("")}},
       .out = drawing({"1:1/1.0"})},
      {.name = "WhitespaceOnlyLinkListAndInfoList",
       .args = {"-t", "-f", "blank", "-i", "blank"},
       .files = {{"blank", [] { return repeated("\t\n\v\f\r ", kMegabyte); }}},
       .out = drawing({kRoot})},
      {.name = "WhitespaceOnlyPathFile",
       .args = {"-t", "-g", "blank", "-a", "1:1/1"},
       .files = {{"blank", [] { return repeated("\t\n\v\f\r ", kMegabyte); }}},
       .out = drawing({"1:1/1.0"})},
      {.name = "NulBytesStopLinkListAndStayInWords",
       .args = {"-t", "-f", "links", "-i", "info"},
       .files = {{"links", text(std::string("1:1/1 1:1/2\n\0\0 1:1/2 1:1/3\n", 27))},
                 {"info", text(std::string("1:1/2 a\0b\n\0", 11))}},
       .status = 1,
       .err = text("uptree: links:2: reading stopped at '\\x00\\x00': not an address\n"
                   "uptree: info:2: reading stopped at '\\x00': not an address\n"
                   "printing tree\n"),
       .out = drawing({"1:1/1.0", kLastBranch + std::string("1:1/2.0 a\0b", 11)})},
      {.name = "NulBytesInSkippedWords",
       .args = {"-t", "-g", "paths", "-a", "1:1/1"},
       .files = {{"paths", text(std::string("\0\0 \0 1:1/2\n", 11))}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0"})},
      {.name = "MegabyteOfNulBytes",
       .args = {"-t", "-f", "zeros", "-i", "zeros"},
       .files = {{"zeros", [] { return std::string(kMegabyte, '\0'); }}},
       .status = 1,
       .err = [] { return stoppedAt("zeros", repeated("\\x00", 40 * 4) + "...") +
                          stoppedAt("zeros", repeated("\\x00", 40 * 4) + "...") + "printing tree\n"; },
       .out = drawing({kRoot})},
      // The info list reads the same file as an entry for the root and stops at the NUL.
      {.name = "AllByteValuesAfterAPair",
       .args = {"-t", "-f", "links", "-i", "links"},
       .files = {{"links", [] { return "1:1/1 1:1/2 " + allByteValues(); }}},
       .status = 1,
       .err = [] { return stoppedAt("links", kFirstNineBytes) + stoppedAt("links", kFirstNineBytes) +
                          "printing tree\n"; },
       .out = drawing({"1:1/1.0 1:1/2", kLastBranch + "1:1/2.0"})},
      {.name = "AllByteValuesAsPathFile",
       .args = {"-t", "-g", "paths", "-a", "1:1/1"},
       .files = {{"paths", [] { return allByteValues() + " 1:1/2"; }}},
       .out = drawing({"1:1/1.0"})},
      {.name = "AllNonWhitespaceBytesInAWord",
       .args = {"-t", "-f", "links", "-i", "info"},
       .files = {{"links", text("1:1/1 1:1/2")},
                 {"info", [] { return "1:1/2 " + nonWhitespaceBytes() + "\n"; }}},
       .out = [] { return drawing({"1:1/1.0", kLastBranch + "1:1/2.0 " + nonWhitespaceBytes()})(); }},
      {.name = "CrLfLineEnds",
       .args = {"-t", "-f", "links", "-i", "info"},
       .files = {{"links", text("1:1/1 1:1/2\r\n1:1/2 1:1/3\r\n")},
                 {"info", text("1:1/3 host\r\n1:1/2\r\nnext\r\n")}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0 next", kBlank + kLastBranch +
                                                                      "1:1/3.0 host"})},
      {.name = "LoneCrLineEnds",
       .args = {"-t", "-f", "links", "-i", "info"},
       .files = {{"links", text("1:1/1 1:1/2\r1:1/2 1:1/3\r")},
                 {"info", text("1:1/3 host\r1:1/2\rnext\r")}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0 next", kBlank + kLastBranch +
                                                                      "1:1/3.0 host"})},
      {.name = "CrLfLineEndsInPathFile",
       .args = {"-t", "-g", "paths", "-a", "1:1/1", "-i", "info"},
       .files = {{"paths", text("ab cd 1:1/5 1:1/4\r\nab cd 1:1/6 1:1/4\r\n")},
                 {"info", text("1:1/6 host\r\n")}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/4.0", kBlank + kBranch + "1:1/5.0",
                       kBlank + kLastBranch + "1:1/6.0 host"})},
      {.name = "LoneCrLineEndsInPathFile",
       .args = {"-t", "-g", "paths", "-a", "1:1/1", "-i", "info"},
       .files = {{"paths", text("ab cd 1:1/5 1:1/4\rab cd 1:1/6 1:1/4\r")},
                 {"info", text("1:1/6 host\r")}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/4.0", kBlank + kBranch + "1:1/5.0",
                       kBlank + kLastBranch + "1:1/6.0 host"})},
      {.name = "DirectoryAsLinkListAndInfoList",
       .args = {"-t", "-f", ".", "-i", "."},
       .status = 1,
       .err = text(kCannotOpenDot + kCannotOpenDot + "printing tree\n"),
       .out = drawing({kRoot})},
      {.name = "DirectoryAsPathFile",
       .args = {"-t", "-g", ".", "-a", "1:1/1"},
       .status = 1,
       .err = text(kCannotOpenDot + "printing tree\n"),
       .out = drawing({"1:1/1.0"})},
      {.name = "DevNullAsLinkListAndInfoList",
       .args = {"-t", "-f", nullDevice(), "-i", nullDevice()},
       .out = drawing({kRoot})},
      {.name = "DevNullAsPathFile",
       .args = {"-t", "-g", nullDevice(), "-a", "1:1/1"},
       .out = drawing({"1:1/1.0"})},
      {.name = "NonexistentLinkListAndInfoList",
       .args = {"-t", "-f", "missing", "-i", "missing"},
       .status = 1,
       .err = text(kMissing + kMissing + "printing tree\n"),
       .out = drawing({kRoot})},
      {.name = "NonexistentPathFile",
       .args = {"-t", "-g", "missing", "-a", "1:1/1"},
       .status = 1,
       .err = text(kMissing + "printing tree\n"),
       .out = drawing({"1:1/1.0"})},
      {.name = "FileUsedAsFolder",
       .args = {"-t", "-f", "links/x"},
       .files = {{"links", text("1:1/1 1:1/2")}},
       .status = 1,
       .err = text("uptree: cannot open links/x: Not a directory\nprinting tree\n"),
       .out = drawing({kRoot})},
      // Numbers wrap modulo 2^32: 10^10000 - 1 reads as -1, and 2^32 + 1 behind 9,990 zeros
      // as 1.
      {.name = "NumbersOfTenThousandDigits",
       .args = {"-t", "-f", "links"},
       .files = {{"links",
                  [] {
                    return std::string(9999, '0') + "1:1/1 1:1/" + std::string(10000, '9') +
                           "\n-1 -1." + std::string(9990, '0') + "4294967297\n";
                  }}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/-1.0", kBlank + kLastBranch + "1:1/-1.1"})},
      {.name = "HeadAddressOfTenThousandDigits",
       .args = {"-t", "-g", "paths", "-a", std::string(9999, '0') + "1:1/" + std::string(10000, '9')},
       .files = {{"paths", text("ab cd 1")}},
       .out = drawing({"1:1/-1.0", kLastBranch + "1:1/1.0"})},
      {.name = "TenMegabyteInfoWord",
       .args = {"-t", "-f", "links", "-i", "info"},
       .files = {{"links", text("1:1/1 1:1/2")},
                 {"info", [] { return "1:1/2 " + std::string(10 * kMegabyte, 'w'); }}},
       .out = [] {
         return drawing({"1:1/1.0", kLastBranch + "1:1/2.0 " + std::string(10 * kMegabyte, 'w')})();
       }},
      {.name = "TenMegabyteWordWhereAnAddressIsDue",
       .args = {"-t", "-f", "links"},
       .files = {{"links",
                  [] { return "1:1/1 1:1/2 " + std::string(10 * kMegabyte, 'w') + " 1:1/2 1:1/3"; }}},
       .status = 1,
       .err = [] { return stoppedAt("links", std::string(40, 'w') + "...") + "printing tree\n"; },
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0"})},
      {.name = "TenMegabyteSkippedWord",
       .args = {"-t", "-g", "paths", "-a", "1:1/1"},
       .files = {{"paths", [] { return std::string(10 * kMegabyte, 'w') + " cd 1:1/2"; }}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0"})},
      {.name = "TenMegabyteLineOfSeparatorsInLinkList",
       .args = {"-t", "-f", "links"},
       .files = {{"links", [] { return "1:1/1 1:1/2 " + repeated(":/.", 10 * kMegabyte); }}},
       .status = 1,
       .err = [] { return stoppedAt("links", repeated(":/.", 40).substr(0, 40) + "...") +
                          "printing tree\n"; },
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0"})},
      // Each record is two separators as its words and a third as its terminator.
      {.name = "TenMegabyteLineOfSeparatorsInPathFile",
       .args = {"-t", "-g", "paths", "-a", "1:1/1"},
       .files = {{"paths", [] { return "ab cd 1:1/2 " + repeated(": / . ", 10 * kMegabyte); }}},
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0"})},
      {.name = "MillionRefusedLinks",
       .args = {"-t", "-f", "links"},
       .files = {{"links", refusedLinks}},
       .err = refusalMessages,
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0"})},
      {.name = "ChainHundredThousandDeepFromLinkList",
       .args = {"-t", "-f", "links"},
       .files = {{"links", chainLinks}},
       .stdoutTo = Stdout::devNull},
      {.name = "ChainHundredThousandDeepFromPathRecords",
       .args = {"-t", "-g", "paths", "-a", "1:1/1"},
       .files = {{"paths", chainRecords}},
       .stdoutTo = Stdout::devNull},
      {.name = "InfoListNamingEveryNode",
       .args = {"-t", "-f", "links", "-i", "info"},
       .files = {{"links", starLinks}, {"info", starInfo}},
       .out = [] { return starDrawing(true); }},
      // The link list opens as descriptor 0.
      {.name = "StandardInputClosed",
       .args = {"-t", "-f", "links", "-i", "hosts"},
       .files = {{"links", text("1:1/1 1:1/2")}, {"hosts", text("1:1/2 host")}},
       .stdinClosed = true,
       .out = drawing({"1:1/1.0", kLastBranch + "1:1/2.0 host"}),
       .posixOnly = "Windows starts a program without standard input as no handle, not as a "
                    "free descriptor 0"},
      {.name = "DrawingToDevFull",
       .args = {"-t", "-f", "links"},
       .files = {{"links", text("1:1/1 1:1/2")}},
       .stdoutTo = Stdout::devFull,
       .status = 1,
       .err = text("printing tree\nuptree: write error: No space left on device\n"),
       .posixOnly = kNoFullDevice},
      {.name = "UsageToDevFull",
       .args = {"-h"},
       .stdoutTo = Stdout::devFull,
       .status = 1,
       .err = text("uptree: write error: No space left on device\n"),
       .posixOnly = kNoFullDevice},
      {.name = "DrawingToClosedDescriptor",
       .args = {"-t", "-f", "links", "-i", "hosts"},
       .files = {{"links", text("1:1/1 1:1/2")}, {"hosts", text("1:1/2 host")}},
       .stdoutTo = Stdout::closed,
       .status = 1,
       .err = text("printing tree\nuptree: write error: Bad file descriptor\n")},
      {.name = "DrawingIntoPipeClosedEarly",
       .args = {"-t", "-f", "links"},
       .files = {{"links", starLinks}},
       .stdoutTo = Stdout::pipeClosedEarly},
      {.name = "DrawingIntoPipeClosedEarlyWithBrokenPipeIgnored",
       .args = {"-t", "-f", "links"},
       .files = {{"links", starLinks}},
       .stdoutTo = Stdout::pipeClosedEarly,
       .brokenPipeIgnored = true},
  };
  return table;
}

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// Compares long outputs without printing them whole: the sizes and the first difference.
void expectSameBytes(const std::string& actual, const std::string& expected, const char* what) {
  if (actual == expected) return;
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  std::size_t from = at < 40 ? 0 : at - 40;
  ADD_FAILURE() << what << ": " << actual.size() << " bytes instead of " << expected.size()
                << ", first difference at byte " << at
                << "\n  got:      " << escapeBytes(actual.substr(from, 80))
                << "\n  expected: " << escapeBytes(expected.substr(from, 80));
}

// Ignores SIGPIPE while it lives, and so does a child started meanwhile, as some service
// managers start their programs: a reader that goes away then shows as a write failing with
// EPIPE.
#ifdef SIGPIPE
class BrokenPipeIgnored {
 public:
  BrokenPipeIgnored() : previous_(std::signal(SIGPIPE, SIG_IGN)) {}
  ~BrokenPipeIgnored() { std::signal(SIGPIPE, previous_); }
  BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
  BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

 private:
  void (*previous_)(int);
};
#else
// Windows has no SIGPIPE: there a reader that goes away always shows as a failing write.
struct BrokenPipeIgnored {};
#endif

class HostileInputTest : public ::testing::TestWithParam<Row> {};

TEST_P(HostileInputTest, EndsWithExpectedStatusAndOutput) {
  const Row& row = GetParam();
#ifdef _WIN32
  if (row.posixOnly) GTEST_SKIP() << row.posixOnly;
#endif
  TempDir folder;
  for (const InputFile& file : row.files) folder.write(file.name, file.content());
  RunOptions options;
  options.workDir = folder.path();
  options.closeStdin = row.stdinClosed;
  std::optional<BrokenPipeIgnored> brokenPipeIgnored;
  if (row.brokenPipeIgnored) brokenPipeIgnored.emplace();
  switch (row.stdoutTo) {
    case Stdout::collected:
      break;
    case Stdout::devNull:
      options.stdoutPath = nullDevice();
      break;
    case Stdout::devFull:
      options.stdoutPath = "/dev/full";
      break;
    case Stdout::closed:
      options.closeStdout = true;
      break;
    case Stdout::pipeClosedEarly:
      options.stdoutPipeClosedEarly = true;
      break;
  }
  RunResult result = runUptree(row.args, options);

#ifdef SIGPIPE
  if (row.stdoutTo == Stdout::pipeClosedEarly && !row.brokenPipeIgnored &&
      result.signal == SIGPIPE) {
    EXPECT_EQ(result.status, -1);
    return;
  }
#endif
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, row.status);
  expectSameBytes(result.err, row.err(), "stderr");
  if (row.out) expectSameBytes(result.out, row.out(), "stdout");
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileInputTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

// Out of memory, under an address-space limit where the build lets one hold the program.
class OutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* why = whyNoAddressSpaceLimit()) GTEST_SKIP() << why;
  }

  static constexpr char kOutOfMemory[] = "Virtual memory exceeded in `new'\n";

  static RunOptions uptree(const TempDir& folder) {
    RunOptions options;
    options.workDir = folder.path();
    return options;
  }
  static RunOptions companion(const TempDir& folder, std::string binary, std::string argv0) {
    RunOptions options = uptree(folder);
    options.binary = std::move(binary);
    options.argv0 = std::move(argv0);
    return options;
  }
  static RunOptions paths(const TempDir& folder) {
    return companion(folder, pathsBinaryPath(), "uptree-paths");
  }
  static RunOptions nodelist(const TempDir& folder) {
    return companion(folder, nodelistBinaryPath(), "uptree-nodelist");
  }
  static RunOptions routes(const TempDir& folder) {
    return companion(folder, routesBinaryPath(), "uptree-routes");
  }

  static RunResult runLimited(const std::vector<std::string>& args, RunOptions options,
                              unsigned long long limit) {
    options.addressSpaceLimit = limit;
    return runUptree(args, options);
  }

  // The end of a run out of memory: standard error ends with the one line, after the lines
  // the run wrote before it.
  static void expectOutOfMemory(const RunResult& result) {
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 255);
    ASSERT_GE(result.err.size(), sizeof kOutOfMemory - 1) << result.err;
    EXPECT_EQ(result.err.substr(result.err.size() - (sizeof kOutOfMemory - 1)), kOutOfMemory);
    EXPECT_EQ(result.err.find(kOutOfMemory), result.err.size() - (sizeof kOutOfMemory - 1));
  }

  // What a run out of memory has written before its line: nothing, or a beginning of what the
  // whole run writes on each stream.
  enum class Before { nothing, aBeginning };

  // Raises the limit step by step from below what the program needs to be loaded at all up
  // to the first limit at which the run succeeds. Below it, every run must end with the
  // out-of-memory line and status 255, whichever request for memory fails first, with only
  // what `before` allows before it; or not start, when the loader cannot map the program
  // (status 127).
  static void expectOutOfMemoryUntilEnough(const std::vector<std::string>& args,
                                           const RunOptions& options,
                                           Before before = Before::nothing) {
    RunResult expected = runUptree(args, options);
    constexpr unsigned long long kGiB = 1ull << 30;
    for (unsigned long long limit = 4 << 20; limit < kGiB; limit += limit / 64) {
      RunResult result = runLimited(args, options, limit);
      if (result.status == 127) continue;
      if (result.status == expected.status && result.out == expected.out &&
          result.err == expected.err)
        return;
      SCOPED_TRACE("address-space limit " + std::to_string(limit));
      expectOutOfMemory(result);
      if (before == Before::nothing) {
        EXPECT_EQ(result.err, kOutOfMemory);
        EXPECT_EQ(result.out.size(), 0u);
      } else {
        const std::size_t errBefore = result.err.size() - (sizeof kOutOfMemory - 1);
        EXPECT_EQ(expected.out.compare(0, result.out.size(), result.out), 0);
        EXPECT_EQ(expected.err.compare(0, errBefore, result.err, 0, errBefore), 0);
      }
      if (::testing::Test::HasFailure()) return;
    }
    ADD_FAILURE() << "no run succeeded below 1 GiB";
  }
};

// Two million links need more than 64 MiB for their file and their tree. The links refused
// before memory runs out are still reported, before the out-of-memory line.
TEST_F(OutOfMemoryTest, InputThatNeedsMoreThanTheLimit) {
  TempDir folder;
  std::string links = "1:1/1 1:1/2\n1:1/1 1:1/2\n3:3/3 3:3/4\n";
  for (int node = 2; node < 2000002; ++node) links += "1:1/1 2:" + std::to_string(node) + "/1\n";
  folder.write("links", links);
  const RunResult result = runLimited({"-f", "links"}, uptree(folder), 64ull << 20);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.err, std::string("Error, 1:1/2.0 already added\n: 1:1/2.0\n"
                                    "Error, cannot found 3:3/3.0\n") +
                            kOutOfMemory);
  EXPECT_EQ(result.out.size(), 0u);
}

// uptree-routes, reading its records on one thread and counting their ways on the other,
// ends as uptree does wherever memory runs out, and with enough writes its ways.
TEST_F(OutOfMemoryTest, RoutesUnderEveryLimitUntilEnough) {
  TempDir folder;
  std::string paths;
  for (int record = 0; record < 100000; ++record)
    paths += "A " + std::to_string(record) + " 1:1/" + std::to_string(record % 20000 + 1) +
             " 1:2/" + std::to_string(record % 7 + 1) + "\n";
  folder.write("paths", paths);
  expectOutOfMemoryUntilEnough({"-a", "1:9/9", "paths"}, routes(folder));
}

// uptree-paths keeps the records of the messages before the one it has no memory for.
TEST_F(OutOfMemoryTest, MailReaderKeepsItsRecords) {
  TempDir folder;
  folder.write("in.pkt", packetOf({echomail("A.B", {"5020/1 2"}),
                                   echomail("A.B", {repeated("5020/1 ", 24 * kMegabyte)})}));
  const RunResult result = runLimited({"in.pkt"}, paths(folder), 32ull << 20);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.err, kOutOfMemory);
  EXPECT_EQ(result.out, "A.B 1 5020/1 2\n");
}

// uptree-nodelist keeps the lines of the entries before the line it has no memory for.
TEST_F(OutOfMemoryTest, NodelistReaderKeepsItsLines) {
  TempDir folder;
  folder.write("NODELIST", "Zone,2,Z2,R,S,-Unpublished-,300\r\n,5020,N,R,S,-Unpublished-,300\r\n" +
                               repeated("x", 48 * kMegabyte) + "\r\n");
  const RunResult result = runLimited({"NODELIST"}, nodelist(folder), 32ull << 20);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.err, kOutOfMemory);
  EXPECT_EQ(result.out, "2:2/0.0 2:2/5020.0\n");
}

TEST_F(OutOfMemoryTest, DeviceWithoutEnd) {
  TempDir folder;
  const RunResult result = runLimited({"-f", "/dev/zero"}, uptree(folder), 64ull << 20);
  expectOutOfMemory(result);
  EXPECT_EQ(result.err, kOutOfMemory);
  EXPECT_EQ(result.out.size(), 0u);
}

// The output buffers are the first requests for memory of every run, and a program that only
// prints its usage makes them too.
TEST_F(OutOfMemoryTest, AtStartUp) {
  TempDir folder;
  expectOutOfMemoryUntilEnough({"-h"}, uptree(folder));
  // The usage text may be whole in the output buffer when memory runs out.
  for (const RunOptions& program : {paths(folder), nodelist(folder), routes(folder)}) {
    SCOPED_TRACE(program.argv0);
    expectOutOfMemoryUntilEnough({"-h"}, program, Before::aBeginning);
  }
}

// Reading the files, growing the tree and its index, sorting the child lists, applying the
// info list and drawing, each in turn the first to fail as the limit rises.
TEST_F(OutOfMemoryTest, InEveryPhaseOfALinkListRun) {
  TempDir folder;
  folder.write("links", starLinks());
  folder.write("info", starInfo());
  expectOutOfMemoryUntilEnough({"-f", "links", "-i", "info"}, uptree(folder));
}

// Lines longer than the output buffer (128 KiB) in a drawing large enough to be formatted on
// two threads, one in a chunk of each: such a line is formatted through memory of its own,
// which the drawing asks for as it goes, on either thread.
TEST_F(OutOfMemoryTest, InALineLongerThanTheOutputBuffer) {
  TempDir folder;
  folder.write("links", starLinks());
  const std::string word = repeated("w", 2 * kMegabyte);
  folder.write("info", address(100) + " " + word + "\n" + address(6000) + " " + word + "\n");
  RunOptions options = uptree(folder);
  options.stdoutPath = "/dev/null";
  expectOutOfMemoryUntilEnough({"-f", "links", "-i", "info"}, options, Before::aBeginning);
}

// Records that make a star, then one path of half a million times the same address.
TEST_F(OutOfMemoryTest, InEveryPhaseOfAPathFileRun) {
  TempDir folder;
  std::string paths;
  for (int node = 2; node < 20002; ++node) paths += "ab cd " + address(node) + "\n";
  folder.write("paths", paths + "ab cd " + repeated("7 ", kMegabyte));
  expectOutOfMemoryUntilEnough({"-t", "-g", "paths", "-a", "1:1/1"}, uptree(folder));
}

}  // namespace
}  // namespace uptree::testing
