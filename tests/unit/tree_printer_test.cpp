// The drawing: one line per node in pre-order, each behind its box-drawing prefix.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "address/address.h"
#include "io/output_stream.h"
#include "output/tree_printer.h"
#include "support/drawing_segments.h"
#include "tree/link_tree.h"

namespace uptree {
namespace {

using testing::kBlank;
using testing::kBranch;
using testing::kLastBranch;
using testing::kStem;

struct Drawing {
  std::string out;
};

Drawing draw(LinkTree& tree) {
  Drawing drawing;
  tree.orderChildLists();
  OutputStream out(drawing.out);
  EXPECT_EQ(&printTree(out, tree), &out);
  out.flush();
  return drawing;
}

void link(LinkTree& tree, const Address& uplink, const Address& downlink) {
  ASSERT_EQ(tree.addLink(uplink, downlink).outcome, LinkOutcome::added);
}

// The line with the given index, counted from 0, without its line end.
std::string lineAt(const std::string& text, int index) {
  std::size_t start = 0;
  for (int line = 0; line < index; ++line) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

std::string repeat(const std::string& segment, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += segment;
  return text;
}

TEST(TreePrinter, RootAlone) {
  LinkTree tree;
  tree.setRoot(Address(2, 50, 10, 0));
  Drawing drawing = draw(tree);
  EXPECT_EQ(drawing.out, "2:50/10.0\n");
}

// R with the children A and B; A has A1 and A2, B has B1. Links come in reverse order, so the
// drawing's order is the address order.
TEST(TreePrinter, ExampleTreeByteForByte) {
  const Address r(1, 1, 0, 0), a(1, 1, 1, 0), b(1, 1, 2, 0);
  const Address a1(1, 1, 1, 1), a2(1, 1, 1, 2), b1(1, 1, 2, 1);
  LinkTree tree;
  tree.setRoot(r);
  link(tree, r, b);
  link(tree, b, b1);
  link(tree, r, a);
  link(tree, a, a2);
  link(tree, a, a1);
  tree.setInfo(tree.find(b1), "host.example");
  Drawing drawing = draw(tree);
  EXPECT_EQ(drawing.out,
            "1:1/0.0\n"
            "\x20\xC3\x20"
            "1:1/1.0\n"
            "\x20\xB3\x20\x20\xC3\x20"
            "1:1/1.1\n"
            "\x20\xB3\x20\x20\xC0\x20"
            "1:1/1.2\n"
            "\x20\xC0\x20"
            "1:1/2.0\n"
            "\x20\x20\x20\x20\xC0\x20"
            "1:1/2.1 host.example\n");
}

// An only child is a last child: its line has the last branch, its subtree the blank column.
TEST(TreePrinter, NodeWithOneChild) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 1, 0));
  link(tree, Address(1, 1, 1, 0), Address(1, 1, 2, 0));
  link(tree, Address(1, 1, 2, 0), Address(1, 1, 3, 0));
  link(tree, Address(1, 1, 3, 0), Address(1, 1, 4, 0));
  link(tree, Address(1, 1, 3, 0), Address(1, 1, 5, 0));
  EXPECT_EQ(draw(tree).out, "1:1/1.0\n" + kLastBranch + "1:1/2.0\n" + kBlank + kLastBranch +
                                "1:1/3.0\n" + kBlank + kBlank + kBranch + "1:1/4.0\n" + kBlank +
                                kBlank + kLastBranch + "1:1/5.0\n");
}

// The stem runs under a child with later siblings down to the last line of its subtree.
TEST(TreePrinter, StemUnderChildWithLaterSiblings) {
  LinkTree tree;
  const Address r(1, 1, 0, 0), a(1, 1, 1, 0), a1(1, 1, 10, 0), a11(1, 1, 11, 0), a12(1, 1, 12, 0),
      b(1, 1, 2, 0);
  tree.setRoot(r);
  link(tree, r, a);
  link(tree, r, b);
  link(tree, a, a1);
  link(tree, a1, a11);
  link(tree, a1, a12);
  EXPECT_EQ(draw(tree).out, "1:1/0.0\n" + kBranch + "1:1/1.0\n" + kStem + kLastBranch +
                                "1:1/10.0\n" + kStem + kBlank + kBranch + "1:1/11.0\n" + kStem +
                                kBlank + kLastBranch + "1:1/12.0\n" + kLastBranch + "1:1/2.0\n");
}

// A chain of only children: the line of depth d carries d - 1 blank segments.
TEST(TreePrinter, DeepChainOfLastChildren) {
  constexpr int kDepth = 90;
  LinkTree tree;
  tree.setRoot(Address(1, 1, 0, 0));
  for (int depth = 1; depth <= kDepth; ++depth)
    link(tree, Address(1, 1, depth - 1, 0), Address(1, 1, depth, 0));
  std::string expected = "1:1/0.0\n";
  for (int depth = 1; depth <= kDepth; ++depth)
    expected += repeat(kBlank, depth - 1) + kLastBranch + "1:1/" + std::to_string(depth) + ".0\n";
  EXPECT_EQ(draw(tree).out, expected);
}

// Every node of a chain 90 deep has a later sibling, a leaf, so every prefix is made of stems:
// the line at depth 85 has a prefix of 252 bytes, and the prefix keeps growing below it.
TEST(TreePrinter, DeepPrefixesOfStems) {
  constexpr int kDepth = 90;
  LinkTree tree;
  tree.setRoot(Address(1, 1, 0, 0));
  for (int depth = 1; depth <= kDepth; ++depth) {
    link(tree, Address(1, 1, depth - 1, 0), Address(1, 1, depth, 0));
    link(tree, Address(1, 1, depth - 1, 0), Address(1, 1, depth, 1));
  }
  std::string expected = "1:1/0.0\n";
  for (int depth = 1; depth <= kDepth; ++depth)
    expected += repeat(kStem, depth - 1) + kBranch + "1:1/" + std::to_string(depth) + ".0\n";
  for (int depth = kDepth; depth >= 1; --depth)
    expected += repeat(kStem, depth - 1) + kLastBranch + "1:1/" + std::to_string(depth) + ".1\n";
  std::string out = draw(tree).out;
  EXPECT_EQ(out, expected);

  const std::string depth85 = lineAt(out, 85);
  EXPECT_EQ(depth85.substr(0, 252), repeat(kStem, 84));
  EXPECT_EQ(depth85.substr(252), kBranch + "1:1/85.0");
  const std::string depth90 = lineAt(out, 90);
  EXPECT_EQ(depth90.size(), 267 + kBranch.size() + std::string("1:1/90.0").size());
  EXPECT_EQ(depth90.substr(267), kBranch + "1:1/90.0");
}

// A drawing shared with a second thread writes the bytes of the drawing made alone, whatever the
// chunks and buffers: lines one to a chunk, chunks that end inside deep branches, buffers too
// small for some lines or for any, and the last chunk falling to either thread. The tree has
// 3000 nodes in random places, a branch 50 deep and info texts on every seventh node.
TEST(TreePrinter, SharedDrawingWritesTheBytesOfTheDrawingAlone) {
  constexpr int kNodes = 3000;
  LinkTree tree;
  tree.setRoot(Address(1, 1, 0, 0));
  std::vector<Address> nodes{Address(1, 1, 0, 0)};
  std::mt19937 random(5);
  for (int node = 1; node < kNodes; ++node) {
    const Address uplink = node <= 50 ? nodes.back() : nodes[random() % nodes.size()];
    nodes.emplace_back(1, 3, node, node % 5);
    link(tree, uplink, nodes.back());
    if (node % 7 == 0) tree.setInfo(tree.find(nodes.back()), "host" + std::to_string(node));
  }
  tree.orderChildLists();
  auto drawnWith = [&](const DrawingShare& share) {
    std::string drawing;
    OutputStream out(drawing);
    printTree(out, tree, share);
    out.flush();
    return drawing;
  };
  const std::string alone = drawnWith({.minimumNodes = std::numeric_limits<std::size_t>::max()});
  ASSERT_EQ(std::count(alone.begin(), alone.end(), '\n'), kNodes);

  struct Case {
    const char* what;
    DrawingShare share;
  };
  const Case cases[] = {
      {"one line a chunk, the last chunk the second thread's", {0, 1, 4096}},
      {"chunks of seven lines, the last one the calling thread's", {0, 7, 4096}},
      {"chunks larger than the buffers", {0, 500, 1000}},
      {"buffers too small for the deep lines", {0, 16, 120}},
      {"buffers too small for any line", {0, 3, 4}},
      {"two chunks, the second the second thread's", {0, 1500, std::size_t{1} << 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(drawnWith(c.share), alone);
  }
}

}  // namespace
}  // namespace uptree
