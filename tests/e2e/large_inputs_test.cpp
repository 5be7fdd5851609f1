// Generated inputs far larger than any hand-written case: a deep chain, a wide star and a path
// of a million addresses, an input through a pipe, a drawing of the longest lines and the
// routes of seventy thousand nodes. They check that such runs finish with the right output,
// not how fast. One row per input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/drawing_segments.h"
#include "support/run_binary.h"

namespace uptree::testing {
namespace {

// The expected line of standard output at an index, the line end left out.
using ExpectedLine = std::function<std::string(std::size_t)>;

// Reads the file one line at a time and compares each with `expectedLine(index)`; returns the
// number of lines. Stops at the first line that differs.
std::size_t compareLines(const std::string& path, const ExpectedLine& expectedLine) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::size_t count = 0;
  while (std::getline(in, line)) {
    std::string expected = expectedLine(count);
    if (line != expected) {
      ADD_FAILURE() << "line " << count << ": " << escapeBytes(line) << " instead of "
                    << escapeBytes(expected);
      return count;
    }
    ++count;
  }
  return count;
}

std::string address(int zone, int net, int node) {
  return std::to_string(zone) + ":" + std::to_string(net) + "/" + std::to_string(node);
}

std::string chainLinks(int links) {
  std::string text;
  for (int node = 1; node <= links; ++node)
    text += address(1, 1, node) + " " + address(1, 1, node + 1) + "\n";
  return text;
}

// One path record of `length` addresses 2, 3, ... written relative to the head address 1:1/1:
// each hangs under the next, so the record is a chain `length` deep below the head.
std::string chainRecord(int length) {
  std::string record = "from to";
  for (int node = 2; node <= length + 1; ++node) record.append(" ").append(std::to_string(node));
  return record;
}

// The drawing of that record: one node per level, each the last child of the one above.
ExpectedLine chainRecordDrawing(int length) {
  return [length](std::size_t depth) -> std::string {
    if (depth == 0) return "1:1/1.0";
    if (depth > static_cast<std::size_t>(length)) return "";
    std::string prefix;
    for (std::size_t level = 1; level < depth; ++level) prefix += kBlank;
    return prefix + kLastBranch + address(1, 1, length + 2 - static_cast<int>(depth)) + ".0";
  };
}

// `children` children 2:net/node of 1:1/1, numbered from 0 and linked in random order.
std::string starLinks(int children) {
  std::vector<int> order(static_cast<std::size_t>(children));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(2024));
  std::string links;
  for (int child : order) links += "1:1/1 " + address(2, child / 1000, child % 1000) + "\n";
  return links;
}

// The star's drawing: its children in address order.
ExpectedLine starDrawing(int children) {
  return [children](std::size_t index) -> std::string {
    if (index == 0) return "1:1/1.0";
    if (index > static_cast<std::size_t>(children)) return "";
    int child = static_cast<int>(index) - 1;
    return (index == static_cast<std::size_t>(children) ? kLastBranch : kBranch) +
           address(2, child / 1000, child % 1000) + ".0";
  };
}

// A record whose path repeats "grandchild child head" `triples` times and ends with one more
// address: every link from the head to a child and from a child to its grandchild is made, so
// the path is used to its last address.
std::string repeatedTriples(int triples) {
  std::string paths = "from to";
  for (int net = 0; net < triples; ++net)
    paths.append(" ")
        .append(address(2, net, 2))
        .append(" ")
        .append(address(2, net, 1))
        .append(" 1:1/1");
  return paths + " 3:0/1\n";
}

ExpectedLine repeatedTriplesDrawing(int triples) {
  const std::size_t drawn = 2 * static_cast<std::size_t>(triples) + 2;
  return [drawn](std::size_t index) -> std::string {
    if (index == 0) return "1:1/1.0";
    if (index == drawn - 1) return kLastBranch + "3:0/1.0";
    if (index >= drawn) return "";
    int net = static_cast<int>((index - 1) / 2);
    return index % 2 == 1 ? kBranch + address(2, net, 1) + ".0"
                          : kStem + kLastBranch + address(2, net, 2) + ".0";
  };
}

// Nodes whose four numbers all take 11 bytes, the longest a number can be: the root
// -2147483648:-2147483648/-2147483648.-2147483648 and its children, whose node and point
// count up from there.
std::string longestName(int child) {
  const std::string lowest = std::to_string(std::numeric_limits<std::int32_t>::min());
  const std::int64_t base = std::numeric_limits<std::int32_t>::min();
  return lowest + ":" + lowest + "/" + std::to_string(base + child / 1000) + "." +
         std::to_string(base + child % 1000);
}

std::string longestLinks(int children) {
  std::string links;
  for (int child = 1; child <= children; ++child)
    links += longestName(0) + " " + longestName(child) + "\n";
  return links;
}

// Each child gets the word "x"; the root gets `rootWord`.
std::string longestInfo(int children, const std::string& rootWord) {
  std::string info;
  for (int child = 1; child <= children; ++child) info += longestName(child) + " x\n";
  return info + longestName(0) + " " + rootWord + "\n";
}

ExpectedLine longestDrawing(int children, const std::string& rootWord) {
  return [children, rootWord](std::size_t index) -> std::string {
    if (index == 0) return longestName(0) + " " + rootWord;
    if (index > static_cast<std::size_t>(children)) return "";
    int child = static_cast<int>(index);
    return (child == children ? kLastBranch : kBranch) + longestName(child) + " x";
  };
}

// Records of `nodes` nodes 1:1/N below the head 1:1/0, each by one of a hundred hubs, then
// every thousandth node once more by 3:3/1: more nodes than uptree-routes keeps in one block,
// its index grown several times before the second ways come.
std::string twoWayRecords(int nodes) {
  std::string text;
  for (int node = 1; node <= nodes; ++node)
    text += "A " + std::to_string(node) + " " + address(1, 1, node) + " " +
            address(2, 2, node % 100 + 1) + "\n";
  for (int node = 1000; node <= nodes; node += 1000)
    text += "A m" + std::to_string(node) + " " + address(1, 1, node) + " 3:3/1\n";
  return text;
}

// Both ways of every thousandth node, the hub's first.
ExpectedLine twoWayLines() {
  return [](std::size_t index) -> std::string {
    const std::string node = std::to_string((index / 2 + 1) * 1000);
    if (index % 2 == 0) return "A 1:1/" + node + ".0 2:2/1.0 1 " + node + " " + node;
    return "A 1:1/" + node + ".0 3:3/1.0 1 m" + node + " m" + node;
  };
}

// 20,000 records of one way of 1:1/5, every thousandth by another, in more batches than the
// reading thread hands over at once; then one record of 9,000 nodes that comes back to its
// first: more nodes than a batch holds when full.
std::string waysAcrossBatches() {
  std::string text;
  for (int record = 1; record <= 20000; ++record) {
    text += "A " + std::to_string(record) + " 1:1/5 2:2/1\n";
    if (record % 1000 == 0) text += "A m" + std::to_string(record) + " 1:1/5 3:3/1\n";
  }
  text += "B 1 1:1/1";
  for (int node = 2; node <= 9000; ++node) text.append(" ").append(std::to_string(node));
  text += " 1\n";
  return text;
}

ExpectedLine waysAcrossBatchesLines() {
  return [](std::size_t index) -> std::string {
    static const char* const lines[] = {
        "A 1:1/5.0 2:2/1.0 20000 1 20000", "A 1:1/5.0 3:3/1.0 20 m1000 m20000",
        "B 1:1/1.0 1:1/0.0 1 1 1", "B 1:1/1.0 1:1/2.0 1 1 1", "B 1:1/1.0 loop 1 1 1"};
    return index < std::size(lines) ? lines[index] : "";
  };
}

// Two ways of each of 40,000 nodes, in two areas: 80,000 lines, enough for the output to be
// sorted and written in two parts at once. The nodes come in an order far from the output's
// (7919 is prime to 40,000), the first 13,000 in area A, so that neither half of the file holds
// half of the first part's lines; every third node's second way has two records, the second at
// the end of the file, so that the ways of a node come in the order of their counts.
constexpr int kOrderedNodes = 40000;
constexpr int kNodesOfA = 13000;

std::string areaOf(int node) {
  return node <= kNodesOfA ? "A " : "B ";
}

std::string waysOutOfOrder() {
  std::string text;
  for (int k = 0; k < kOrderedNodes; ++k) {
    const int node = k * 7919 % kOrderedNodes + 1;
    const std::string first = areaOf(node) + "n" + std::to_string(node) + " " + address(1, 1, node);
    text += first + " 2:2/1\n" + first + " 3:3/1\n";
  }
  for (int node = 3; node <= kOrderedNodes; node += 3)
    text += areaOf(node) + "m" + std::to_string(node) + " " + address(1, 1, node) + " 3:3/1\n";
  return text;
}

ExpectedLine waysOutOfOrderLines() {
  return [](std::size_t index) -> std::string {
    if (index >= 2 * std::size_t{kOrderedNodes}) return "";
    const int node = static_cast<int>(index / 2) + 1;
    const std::string n = "n" + std::to_string(node);
    const std::string start = areaOf(node) + address(1, 1, node) + ".0 ";
    const std::string viaHub = start + "2:2/1.0 1 " + n + " " + n;
    const bool twoRecords = node % 3 == 0;
    const std::string viaOther = twoRecords ? start + "3:3/1.0 2 " + n + " m" + std::to_string(node)
                                            : start + "3:3/1.0 1 " + n + " " + n;
    return (index % 2 == 0) == twoRecords ? viaOther : viaHub;
  };
}

struct Row {
  const char* name = "";
  std::vector<std::string> args = {};
  std::vector<InputFile> files = {};
  Text stdinText = nullptr;                   // standard input through a pipe, else the null device
  std::vector<std::size_t> stdinPieces = {};  // the sizes the pipe is fed in, in turn
  // The run's address-space limit in bytes, where the build lets one hold the program.
  std::optional<unsigned long long> addressSpaceLimit = std::nullopt;
  // Every line of standard output, or nullptr: the drawing goes to the null device unread.
  ExpectedLine line = nullptr;
  std::size_t lines = 0;
  // Why the row cannot mean the same on Windows, for a row that runs on POSIX systems only.
  const char* posixOnly = nullptr;
  // The program run, and all it writes on standard error.
  std::string (*program)() = binaryPath;
  const char* argv0 = "uptree";
  const char* err = "printing tree\n";
};

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      // Every line repeats the prefix of its depth, so 100,000 levels draw about 15 GB; the
      // null device takes them without keeping any.
      {.name = "ChainOfHundredThousandLinks",
       .args = {"-t", "-f", "chain.lst"},
       .files = {{"chain.lst", [] { return chainLinks(100000); }}}},
      // The same depth from one path record of 100,000 relative addresses.
      {.name = "PathChainOfHundredThousandAddresses",
       .args = {"-t", "-g", "paths.lst", "-a", "1:1/1"},
       .files = {{"paths.lst", [] { return chainRecord(100000); }}}},
      {.name = "PathOfThousandAddressesIsOneChain",
       .args = {"-t", "-g", "paths.lst", "-a", "1:1/1"},
       .files = {{"paths.lst", [] { return chainRecord(1000); }}},
       .line = chainRecordDrawing(1000),
       .lines = 1000 + 2},
      // A million children of one node, linked in random order, come out in address order.
      {.name = "StarOfMillionChildren",
       .args = {"-t", "-f", "star.lst"},
       .files = {{"star.lst", [] { return starLinks(1000000); }}},
       .line = starDrawing(1000000),
       .lines = 1000000 + 2},
      {.name = "PathOfMillionAddresses",
       .args = {"-t", "-g", "paths.lst", "-a", "1:1/1"},
       .files = {{"paths.lst", [] { return repeatedTriples(333333); }}},
       .line = repeatedTriplesDrawing(333333),
       .lines = 2 * 333333 + 3},
      // 2^17 nodes, the root and its children: a size at which the tree's index grows.
      {.name = "StarOfTwoToTheSeventeenNodes",
       .args = {"-t", "-f", "star.lst"},
       .files = {{"star.lst", [] { return starLinks((1 << 17) - 1); }}},
       .line = starDrawing((1 << 17) - 1),
       .lines = (1 << 17) + 1},
      // About 5 MB through a pipe, several times the first block a pipe is read in, within
      // 128 MiB of address space: the block grows only when the reads have filled it.
      {.name = "LinkListThroughPipe",
       .args = {"-t", "-f", "/dev/stdin"},
       .stdinText = [] { return starLinks(300000); },
       .addressSpaceLimit = 128ull << 20,
       .line = starDrawing(300000),
       .lines = 300000 + 2,
       .posixOnly = "Windows has no file name for standard input like /dev/stdin"},
      // About 1.3 MB fed in uneven pieces, so that reads end inside lines and addresses and
      // the first block fills in many reads.
      {.name = "LinkListThroughPipeInUnevenPieces",
       .args = {"-t", "-f", "/dev/stdin"},
       .stdinText = [] { return starLinks(80000); },
       .stdinPieces = {1, 4095, 7, 65537, 13, 30011},
       .addressSpaceLimit = 128ull << 20,
       .line = starDrawing(80000),
       .lines = 80000 + 2,
       .posixOnly = "Windows has no file name for standard input like /dev/stdin"},
      {.name = "RoutesOfSeventyThousandNodes",
       .args = {"-a", "1:1/0", "paths.lst"},
       .files = {{"paths.lst", [] { return twoWayRecords(70000); }}},
       .line = twoWayLines(),
       .lines = 2 * 70,
       .program = routesBinaryPath,
       .argv0 = "uptree-routes",
       .err = ""},
      {.name = "RoutesOfEightyThousandLinesInOrder",
       .args = {"-a", "1:1/0", "paths.lst"},
       .files = {{"paths.lst", waysOutOfOrder}},
       .line = waysOutOfOrderLines(),
       .lines = 2 * kOrderedNodes,
       .program = routesBinaryPath,
       .argv0 = "uptree-routes",
       .err = ""},
      {.name = "RoutesAcrossBatches",
       .args = {"-a", "1:1/0", "paths.lst"},
       .files = {{"paths.lst", waysAcrossBatches}},
       .line = waysAcrossBatchesLines(),
       .lines = 5,
       .program = routesBinaryPath,
       .argv0 = "uptree-routes",
       .err = ""},
  };
  return table;
}

// Names the row in test listings instead of dumping its contents.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

class LargeInputTest : public ::testing::TestWithParam<Row> {};

TEST_P(LargeInputTest, RunsToTheEndAndDrawsEveryLine) {
  const Row& row = GetParam();
#ifdef _WIN32
  if (row.posixOnly) GTEST_SKIP() << row.posixOnly;
#endif
  TempDir folder;
  for (const InputFile& file : row.files) folder.write(file.name, file.content());
  RunOptions options;
  options.binary = row.program();
  options.argv0 = row.argv0;
  options.workDir = folder.path();
  options.stdoutPath = row.line ? folder.path() + "/drawing" : nullDevice();
  if (row.stdinText) options.stdinText = row.stdinText();
  options.stdinPieces = row.stdinPieces;
  if (!whyNoAddressSpaceLimit()) options.addressSpaceLimit = row.addressSpaceLimit;

  RunResult result = runUptree(row.args, options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, row.err);
  if (row.line) {
    EXPECT_EQ(compareLines(*options.stdoutPath, row.line), row.lines);
  }
}

// Every child's line is 53 bytes: its segment, the longest numbers, a blank and a word of one
// byte. The root's line comes first, so its length decides where within a child's line the
// first buffer ends; roots' words of 1 to 53 bytes put that end at every byte of the line.
// Under the sanitizers this shows any write past the end of the buffer.
TEST(LargeInputs, LongestLinesMeetTheEndOfTheOutputBufferAtEveryByte) {
  constexpr int kChildren = 10000;
  constexpr std::size_t kChildLine = 53;
  TempDir folder;
  folder.write("links.lst", longestLinks(kChildren));
  RunOptions options;
  options.workDir = folder.path();
  options.stdoutPath = folder.path() + "/drawing";
  for (std::size_t wordLength = 1; wordLength <= kChildLine; ++wordLength) {
    const std::string rootWord(wordLength, 'r');
    SCOPED_TRACE("root's word of " + std::to_string(wordLength) + " bytes");
    folder.write("hosts.lst", longestInfo(kChildren, rootWord));
    RunResult result = runUptree({"-t", "-f", "links.lst", "-i", "hosts.lst"}, options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "printing tree\n");
    EXPECT_EQ(compareLines(*options.stdoutPath, longestDrawing(kChildren, rootWord)),
              std::size_t{kChildren} + 2);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, LargeInputTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace uptree::testing
