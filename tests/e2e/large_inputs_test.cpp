// Generated inputs far larger than any hand-written case: a deep chain, a wide star and a path
// of a million addresses. They check that such runs finish with the right output, not how fast.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/drawing_segments.h"
#include "support/run_binary.h"

namespace uptree::testing {
namespace {

// Reads the file one line at a time and compares each with `expectedLine(index)`; returns the
// number of lines. Stops at the first line that differs.
std::size_t compareLines(const std::string& path,
                         const std::function<std::string(std::size_t)>& expectedLine) {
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

// One path record of `length` addresses 2, 3, ... written relative to the head address 1:1/1:
// each hangs under the next, so the record is a chain `length` deep below the head.
std::string chainRecord(int length) {
  std::string record = "from to";
  for (int node = 2; node <= length + 1; ++node) record.append(" ").append(std::to_string(node));
  return record;
}

// Every line repeats the prefix of its depth, so 100,000 levels draw about 15 GB; /dev/null
// takes them without keeping any.
TEST(LargeInputs, ChainOfHundredThousandLinks) {
  constexpr int kLinks = 100000;
  TempDir folder;
  std::string links;
  for (int node = 1; node <= kLinks; ++node)
    links += address(1, 1, node) + " " + address(1, 1, node + 1) + "\n";
  folder.write("chain.lst", links);

  RunOptions options;
  options.workDir = folder.path();
  options.stdoutPath = "/dev/null";
  RunResult result = runUptree({"-t", "-f", "chain.lst"}, options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "printing tree\n");
}

// The same depth from one path record of 100,000 relative addresses.
TEST(LargeInputs, PathChainOfHundredThousandAddresses) {
  constexpr int kLength = 100000;
  TempDir folder;
  folder.write("paths.lst", chainRecord(kLength));

  RunOptions options;
  options.workDir = folder.path();
  options.stdoutPath = "/dev/null";
  RunResult result = runUptree({"-t", "-g", "paths.lst", "-a", "1:1/1"}, options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "printing tree\n");
}

// A million children of one node, linked in random order, come out in address order.
TEST(LargeInputs, StarOfMillionChildren) {
  constexpr int kChildren = 1000000;
  std::vector<int> order(kChildren);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(2024));
  TempDir folder;
  std::string links;
  for (int child : order) links += "1:1/1 " + address(2, child / 1000, child % 1000) + "\n";
  folder.write("star.lst", links);
  links = std::string();

  RunOptions options;
  options.workDir = folder.path();
  options.stdoutPath = folder.path() + "/drawing";
  RunResult result = runUptree({"-t", "-f", "star.lst"}, options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "printing tree\n");

  std::size_t lines = compareLines(*options.stdoutPath, [](std::size_t index) -> std::string {
    if (index == 0) return "1:1/1.0";
    if (index > kChildren) return "";
    int child = static_cast<int>(index) - 1;
    return (index == kChildren ? kLastBranch : kBranch) + address(2, child / 1000, child % 1000) +
           ".0";
  });
  EXPECT_EQ(lines, std::size_t{kChildren} + 2);
}

// One record whose path repeats "grandchild child head" 333,333 times and ends with one more
// address: every link from the head to a child and from a child to its grandchild is made, so
// the path is used to its last address.
TEST(LargeInputs, PathOfMillionAddresses) {
  constexpr int kTriples = 333333;
  TempDir folder;
  std::string paths = "from to";
  for (int net = 0; net < kTriples; ++net)
    paths.append(" ")
        .append(address(2, net, 2))
        .append(" ")
        .append(address(2, net, 1))
        .append(" 1:1/1");
  paths += " 3:0/1\n";
  folder.write("paths.lst", paths);
  paths = std::string();

  RunOptions options;
  options.workDir = folder.path();
  options.stdoutPath = folder.path() + "/drawing";
  RunResult result = runUptree({"-t", "-g", "paths.lst", "-a", "1:1/1"}, options);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "printing tree\n");

  constexpr std::size_t kDrawn = 2 * std::size_t{kTriples} + 2;
  std::size_t lines = compareLines(*options.stdoutPath, [](std::size_t index) -> std::string {
    if (index == 0) return "1:1/1.0";
    if (index == kDrawn - 1) return kLastBranch + "3:0/1.0";
    if (index >= kDrawn) return "";
    int net = static_cast<int>((index - 1) / 2);
    return index % 2 == 1 ? kBranch + address(2, net, 1) + ".0"
                          : kStem + kLastBranch + address(2, net, 2) + ".0";
  });
  EXPECT_EQ(lines, kDrawn + 1);
}

// A record of 1,000 relative addresses is a chain 1,000 deep below the head address.
TEST(LargeInputs, PathOfThousandAddressesIsOneChain) {
  constexpr int kLength = 1000;
  TempDir folder;
  folder.write("paths.lst", chainRecord(kLength));

  RunOptions options;
  options.workDir = folder.path();
  options.stdoutPath = folder.path() + "/drawing";
  RunResult result = runUptree({"-t", "-g", "paths.lst", "-a", "1:1/1"}, options);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "printing tree\n");

  std::size_t lines = compareLines(*options.stdoutPath, [](std::size_t depth) -> std::string {
    if (depth == 0) return "1:1/1.0";
    if (depth > kLength) return "";
    std::string prefix;
    for (std::size_t level = 1; level < depth; ++level) prefix += kBlank;
    return prefix + kLastBranch + address(1, 1, kLength + 2 - static_cast<int>(depth)) + ".0";
  });
  EXPECT_EQ(lines, std::size_t{kLength} + 2);
}

}  // namespace
}  // namespace uptree::testing
