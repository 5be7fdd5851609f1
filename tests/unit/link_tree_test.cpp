// The link tree: child lists in ascending address order, the searches, and the one rule by
// which links are added, with its refusals and their messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/address.h"
#include "output/output_stream.h"
#include "tree/link_tree.h"

namespace uptree {
namespace {

std::vector<std::string> childNames(LinkTree& tree, NodeId parent) {
  std::vector<std::string> names;
  for (NodeId child = tree.firstChild(parent); child != kNoNode; child = tree.nextSibling(child))
    names.push_back(tree.address(child).name());
  return names;
}

// The whole tree as text, each node followed by its children in braces: 1:1/1.0{1:1/2.0}.
std::string shapeOf(LinkTree& tree, NodeId node) {
  std::string shape = tree.address(node).name();
  NodeId child = tree.firstChild(node);
  if (child == kNoNode) return shape;
  shape += '{';
  for (; child != kNoNode; child = tree.nextSibling(child)) {
    shape += shapeOf(tree, child);
    if (tree.nextSibling(child) != kNoNode) shape += ',';
  }
  return shape + '}';
}

std::string shapeOf(LinkTree& tree) {
  return shapeOf(tree, tree.root());
}

// Adds a link that must be accepted without a word.
void link(LinkTree& tree, const Address& uplink, const Address& downlink) {
  std::string messages;
  OutputStream report(messages);
  ASSERT_EQ(tree.addLink(uplink, downlink, &report), LinkOutcome::added)
      << uplink.name() << " -> " << downlink.name();
  report.flush();
  ASSERT_EQ(messages, "");
}

Address withInfo(Address address, const std::string& info) {
  address.setInfo(info);
  return address;
}

TEST(LinkTree, InsertionsInterleavedWithWalksKeepTheOrder) {
  LinkTree tree;
  tree.setRoot(Address(2, 50, 1, 0));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 30, 0));
  EXPECT_EQ(childNames(tree, tree.root()), (std::vector<std::string>{"2:50/30.0"}));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 10, 0));
  EXPECT_EQ(childNames(tree, tree.root()), (std::vector<std::string>{"2:50/10.0", "2:50/30.0"}));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 20, 0));
  EXPECT_EQ(childNames(tree, tree.root()),
            (std::vector<std::string>{"2:50/10.0", "2:50/20.0", "2:50/30.0"}));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 40, 0));
  NodeId last = tree.find(Address(2, 50, 40, 0));
  EXPECT_EQ(tree.nextSibling(last), kNoNode);
  EXPECT_EQ(childNames(tree, tree.root()).back(), "2:50/40.0");
}

struct OrderCase {
  std::vector<Address> inserted;
  std::vector<std::string> walked;
};

TEST(LinkTree, ChildOrderIsSignedZoneNetNodePoint) {
  const std::vector<OrderCase> cases = {
      {{Address(2, 50, 30, 0), Address(2, 50, 10, 0), Address(2, 50, 20, 0)},
       {"2:50/10.0", "2:50/20.0", "2:50/30.0"}},
      {{Address(2, 1, 1, 0), Address(1, 999, 999, 0)}, {"1:999/999.0", "2:1/1.0"}},
      {{Address(2, 50, 2, 0), Address(2, 50, 1, 5), Address(2, 50, 1, 0)},
       {"2:50/1.0", "2:50/1.5", "2:50/2.0"}},
      {{Address(1, 0, 1, 0), Address(1, -1, 5, 0)}, {"1:-1/5.0", "1:0/1.0"}},
      {{Address(3, 1, 1, 0), Address(-3, 1, 1, 0), Address(0, 1, 1, 0)},
       {"-3:1/1.0", "0:1/1.0", "3:1/1.0"}},
      {{Address(1, 1, 1, 1), Address(1, 1, 1, -1), Address(1, 1, 1, INT32_MIN)},
       {"1:1/1.-2147483648", "1:1/1.-1", "1:1/1.1"}},
      {{Address(1, 2, 1, 0), Address(2, 1, 1, 0), Address(1, 1, 2, 0), Address(1, 1, 1, 2)},
       {"1:1/1.2", "1:1/2.0", "1:2/1.0", "2:1/1.0"}},
      {{Address(INT32_MAX, 0, 0, 0), Address(INT32_MIN, 0, 0, 0)},
       {"-2147483648:0/0.0", "2147483647:0/0.0"}},
  };
  for (const OrderCase& c : cases) {
    LinkTree tree;
    Address root(7, 7, 7, 7);
    tree.setRoot(root);
    for (const Address& child : c.inserted) link(tree, root, child);
    EXPECT_EQ(childNames(tree, tree.root()), c.walked);
  }
}

// A chain 1:1/1 -> 1:1/2 -> 1:1/3 and a second child 1:1/4 of the root.
class SmallTree : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.setRoot(Address(1, 1, 1, 0));
    link(tree, Address(1, 1, 1, 0), Address(1, 1, 2, 0));
    link(tree, Address(1, 1, 2, 0), Address(1, 1, 3, 0));
    link(tree, Address(1, 1, 1, 0), Address(1, 1, 4, 0));
  }
  LinkTree tree;
};

TEST_F(SmallTree, FindAndContains) {
  EXPECT_EQ(tree.find(Address(1, 1, 1, 0)), tree.root());
  EXPECT_TRUE(tree.contains(Address(1, 1, 1, 0)));

  NodeId grandchild = tree.find(Address(1, 1, 3, 0));
  ASSERT_NE(grandchild, kNoNode);
  EXPECT_EQ(tree.address(grandchild).name(), "1:1/3.0");
  EXPECT_EQ(tree.firstChild(tree.find(Address(1, 1, 2, 0))), grandchild);

  for (const Address& absent : {Address(1, 1, 5, 0), Address(1, 1, 3, 1), Address(2, 1, 3, 0),
                                Address(1, 2, 3, 0), Address(0, 0, 0, 0)}) {
    EXPECT_EQ(tree.find(absent), kNoNode) << absent.name();
    EXPECT_FALSE(tree.contains(absent)) << absent.name();
  }
}

TEST_F(SmallTree, InfoTakesNoPartInTheSearch) {
  EXPECT_EQ(tree.find(withInfo(Address(1, 1, 3, 0), "host")), tree.find(Address(1, 1, 3, 0)));
  NodeId node = tree.find(Address(1, 1, 4, 0));
  tree.setInfo(node, "10.0.0.4");
  EXPECT_EQ(tree.find(Address(1, 1, 4, 0)), node);
  EXPECT_TRUE(tree.contains(withInfo(Address(1, 1, 4, 0), "other")));
  EXPECT_EQ(tree.address(node).name(), "1:1/4.0 10.0.0.4");
  // Setting the info keeps the node at its place in its parent's list.
  EXPECT_EQ(childNames(tree, tree.root()),
            (std::vector<std::string>{"1:1/2.0", "1:1/4.0 10.0.0.4"}));
  tree.setInfo(node, "later");
  EXPECT_EQ(tree.address(node).name(), "1:1/4.0 later");
}

TEST_F(SmallTree, ChildListsByWalking) {
  EXPECT_EQ(childNames(tree, tree.root()), (std::vector<std::string>{"1:1/2.0", "1:1/4.0"}));
  EXPECT_EQ(childNames(tree, tree.find(Address(1, 1, 2, 0))),
            (std::vector<std::string>{"1:1/3.0"}));
  EXPECT_TRUE(childNames(tree, tree.find(Address(1, 1, 3, 0))).empty());
  EXPECT_TRUE(childNames(tree, tree.find(Address(1, 1, 4, 0))).empty());
  EXPECT_EQ(tree.size(), 4u);
}

struct RefusalCase {
  const char* what;
  Address uplink;
  Address downlink;
  LinkOutcome outcome;
  std::string messages;
};

// Every refusal leaves the tree as it was; with a report it is explained there.
TEST_F(SmallTree, RefusedLinks) {
  tree.setInfo(tree.find(Address(1, 1, 3, 0)), "host");
  const std::string before = shapeOf(tree);
  ASSERT_EQ(before, "1:1/1.0{1:1/2.0{1:1/3.0 host},1:1/4.0}");
  const std::vector<RefusalCase> cases = {
      {"the same link again", Address(1, 1, 1, 0), Address(1, 1, 2, 0),
       LinkOutcome::downlinkPresent, "Error, 1:1/2.0 already added\n: 1:1/2.0\n"},
      {"downlink is the root", Address(1, 1, 4, 0), Address(1, 1, 1, 0),
       LinkOutcome::downlinkPresent, "Error, 1:1/1.0 already added\n: 1:1/1.0\n"},
      {"back up the tree", Address(1, 1, 2, 0), Address(1, 1, 1, 0), LinkOutcome::downlinkPresent,
       "Error, 1:1/1.0 already added\n: 1:1/1.0\n"},
      {"to itself, in the tree", Address(1, 1, 4, 0), Address(1, 1, 4, 0),
       LinkOutcome::downlinkPresent, "Error, 1:1/4.0 already added\n: 1:1/4.0\n"},
      {"to itself, not in the tree", Address(1, 1, 9, 0), Address(1, 1, 9, 0),
       LinkOutcome::uplinkMissing, "Error, cannot found 1:1/9.0\n"},
      {"downlink present, uplink absent", Address(1, 1, 9, 0), Address(1, 1, 4, 0),
       LinkOutcome::downlinkPresent, "Error, 1:1/4.0 already added\n: 1:1/4.0\n"},
      {"uplink absent", Address(1, 1, 8, 0), Address(1, 1, 9, 0), LinkOutcome::uplinkMissing,
       "Error, cannot found 1:1/8.0\n"},
      {"second line names the node found", Address(1, 1, 1, 0), Address(1, 1, 3, 0),
       LinkOutcome::downlinkPresent, "Error, 1:1/3.0 already added\n: 1:1/3.0 host\n"},
      {"names carry the info of the addresses given", withInfo(Address(1, 1, 8, 0), "up"),
       withInfo(Address(1, 1, 9, 0), "down"), LinkOutcome::uplinkMissing,
       "Error, cannot found 1:1/8.0 up\n"},
      {"downlink given with info", Address(1, 1, 1, 0), withInfo(Address(1, 1, 2, 0), "x"),
       LinkOutcome::downlinkPresent, "Error, 1:1/2.0 x already added\n: 1:1/2.0\n"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string messages;
    OutputStream report(messages);
    EXPECT_EQ(tree.addLink(c.uplink, c.downlink, &report), c.outcome);
    report.flush();
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(shapeOf(tree), before);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tree.addLink(c.uplink, c.downlink, nullptr), c.outcome);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(shapeOf(tree), before);
  }
  EXPECT_EQ(tree.size(), 4u);
}

TEST(LinkTree, WithoutRootEveryLinkIsRefused) {
  LinkTree tree;
  EXPECT_FALSE(tree.hasRoot());
  EXPECT_FALSE(tree.contains(Address(1, 1, 1, 0)));
  EXPECT_EQ(tree.find(Address(1, 1, 1, 0)), kNoNode);
  std::string messages;
  OutputStream report(messages);
  EXPECT_EQ(tree.addLink(Address(1, 1, 1, 0), Address(1, 1, 2, 0), &report), LinkOutcome::noRoot);
  EXPECT_EQ(tree.addLink(Address(1, 1, 1, 0), Address(1, 1, 2, 0), nullptr), LinkOutcome::noRoot);
  report.flush();
  EXPECT_EQ(messages, "Error, tree is NULL\n");
  EXPECT_FALSE(tree.hasRoot());
}

TEST(LinkTree, NewRootHasNoChildren) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 1, 0));
  EXPECT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree.firstChild(tree.root()), kNoNode);
  EXPECT_EQ(tree.find(Address(1, 1, 1, 0)), tree.root());
  EXPECT_EQ(tree.find(Address(1, 1, 1, 1)), kNoNode);
}

// A link whose uplink is missing is not kept for later.
TEST(LinkTree, RefusedLinkIsNotTriedAgain) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 1, 0));
  std::string messages;
  OutputStream report(messages);
  EXPECT_EQ(tree.addLink(Address(1, 1, 2, 0), Address(1, 1, 3, 0), &report),
            LinkOutcome::uplinkMissing);
  EXPECT_EQ(tree.addLink(Address(1, 1, 1, 0), Address(1, 1, 2, 0), &report), LinkOutcome::added);
  report.flush();
  EXPECT_EQ(messages, "Error, cannot found 1:1/2.0\n");
  EXPECT_FALSE(tree.contains(Address(1, 1, 3, 0)));
  EXPECT_EQ(shapeOf(tree), "1:1/1.0{1:1/2.0}");
}

TEST(LinkTree, NewNodeTakesTheDownlinksInfo) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 1, 0));
  link(tree, Address(1, 1, 1, 0), withInfo(Address(1, 1, 2, 0), "abc"));
  EXPECT_EQ(tree.address(tree.find(Address(1, 1, 2, 0))).name(), "1:1/2.0 abc");
}

// Enough nodes to grow the index many times, in an order that is neither ascending nor
// descending, under one parent and down a chain.
TEST(LinkTree, ManyLinksAreFoundAndWalkedInOrder) {
  constexpr int kCount = 20000;
  std::vector<int> order(kCount);
  for (int i = 0; i < kCount; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));

  LinkTree star;
  Address hub(1, 1, 0, 0);
  star.setRoot(hub);
  for (int node : order) link(star, hub, Address(1, node % 100, node / 100, node % 7));
  std::vector<std::string> walked = childNames(star, star.root());
  ASSERT_EQ(walked.size(), std::size_t{kCount});
  std::vector<Address> expected;
  for (int node = 0; node < kCount; ++node)
    expected.emplace_back(1, node % 100, node / 100, node % 7);
  std::sort(expected.begin(), expected.end(),
            [](const Address& a, const Address& b) { return isGreater(b, a); });
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(walked[i], expected[i].name()) << i;

  LinkTree chain;
  chain.setRoot(Address(2, 0, 0, 0));
  for (int depth = 1; depth <= kCount; ++depth)
    link(chain, Address(2, 0, 0, depth - 1), Address(2, 0, 0, depth));
  for (int depth = 0; depth <= kCount; ++depth)
    ASSERT_TRUE(chain.contains(Address(2, 0, 0, depth))) << depth;
  EXPECT_FALSE(chain.contains(Address(2, 0, 0, kCount + 1)));
  NodeId deepest = chain.root();
  int levels = 0;
  for (NodeId child = chain.firstChild(deepest); child != kNoNode;
       child = chain.firstChild(child)) {
    deepest = child;
    ++levels;
  }
  EXPECT_EQ(levels, kCount);
  EXPECT_EQ(chain.address(deepest).name(), "2:0/0." + std::to_string(kCount));
}

}  // namespace
}  // namespace uptree
