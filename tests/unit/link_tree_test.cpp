// The link tree: child lists in ascending address order, the searches, and the one rule by
// which links are added, with its refusals and the messages the run words from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "address/address.h"
#include "app/diagnostics.h"
#include "io/output_stream.h"
#include "tree/link_tree.h"

namespace uptree {
namespace {

// An address that is not in the tree comes back from find as kNoNode, so presence is the
// comparison with it.
bool holds(const LinkTree& tree, const Address& address) {
  return tree.find(address) != kNoNode;
}

std::string nameIn(const LinkTree& tree, NodeId node) {
  return nameOf(tree.address(node), tree.info(node));
}

// Follows firstChild and then nextSibling until kNoNode. The const tree is walked as it stands, so
// a test that has added links orders the lists first, or calls orderedChildNames.
std::vector<std::string> childNames(const LinkTree& tree, NodeId parent) {
  std::vector<std::string> names;
  for (NodeId child = tree.firstChild(parent); child != kNoNode; child = tree.nextSibling(child))
    names.push_back(nameIn(tree, child));
  return names;
}

// Takes the tree non-const because ordering changes its lists. Ordering again after each batch of
// links is allowed.
std::vector<std::string> orderedChildNames(LinkTree& tree, NodeId parent) {
  tree.orderChildLists();
  return childNames(tree, parent);
}

// The whole tree as text, each node followed by its children in braces: 1:1/1.0{1:1/2.0}.
std::string shapeOf(const LinkTree& tree, NodeId node) {
  std::string shape = nameIn(tree, node);
  NodeId child = tree.firstChild(node);
  // A leaf is its bare name, without an empty pair of braces.
  if (child == kNoNode) return shape;
  shape += '{';
  for (; child != kNoNode; child = tree.nextSibling(child)) {
    shape += shapeOf(tree, child);
    // The comma goes only between siblings, so a last child is followed directly by the closing
    // brace: {1:1/2.0{1:1/3.0},1:1/4.0}.
    if (tree.nextSibling(child) != kNoNode) shape += ',';
  }
  return shape + '}';
}

// Orders the lists before the recursive walk, so that two trees with the same links give the same
// text whatever order the links came in. The tree must have a root.
std::string shapeOf(LinkTree& tree) {
  tree.orderChildLists();
  return shapeOf(tree, tree.root());
}

// Adds a link that must be accepted.
void link(LinkTree& tree, const Address& uplink, const Address& downlink) {
  // A failed ASSERT returns from this helper only. The calling test is marked as failed but goes
  // on with its next statement.
  ASSERT_EQ(tree.addLink(uplink, downlink).outcome, LinkOutcome::added)
      << nameOf(uplink) << " -> " << nameOf(downlink);
}

struct Attempt {
  LinkOutcome outcome;
  std::string messages;  // what the run writes about it
};

// Makes one addLink call and words its outcome through Diagnostics, so a test can compare the
// outcome and the exact text together. An accepted link leaves messages empty.
Attempt attempt(LinkTree& tree, const Address& uplink, const Address& downlink) {
  std::string messages;
  LinkResult result = tree.addLink(uplink, downlink);
  {
    // The inner block destroys the diagnostics and the stream before messages is copied into the
    // result.
    OutputStream report(messages);
    Diagnostics diagnostics(report, "uptree");
    if (result.outcome != LinkOutcome::added) diagnostics.linkRefused(uplink, downlink, result);
  }
  return {result.outcome, messages};
}

// Ordered again after more links, the lists take the new nodes at their places.
TEST(LinkTree, InsertionsInterleavedWithOrderingKeepTheOrder) {
  // The four children come as 30, 10, 20, 40: the first alone, then one that belongs in front, one
  // in the middle and one at the end, with the lists ordered after each.
  LinkTree tree;
  tree.setRoot(Address(2, 50, 1, 0));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 30, 0));
  EXPECT_EQ(orderedChildNames(tree, tree.root()), (std::vector<std::string>{"2:50/30.0"}));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 10, 0));
  EXPECT_EQ(orderedChildNames(tree, tree.root()),
            (std::vector<std::string>{"2:50/10.0", "2:50/30.0"}));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 20, 0));
  EXPECT_EQ(orderedChildNames(tree, tree.root()),
            (std::vector<std::string>{"2:50/10.0", "2:50/20.0", "2:50/30.0"}));
  link(tree, Address(2, 50, 1, 0), Address(2, 50, 40, 0));
  tree.orderChildLists();
  // The highest address must also end the list; a link left over from an earlier order would show
  // here as a further sibling.
  NodeId last = tree.find(Address(2, 50, 40, 0));
  EXPECT_EQ(tree.nextSibling(last), kNoNode);
  EXPECT_EQ(childNames(tree, tree.root()).back(), "2:50/40.0");
}

// The addresses are linked in the order of inserted, and walked holds the names expected after
// ordering.
struct OrderCase {
  std::vector<Address> inserted;
  std::vector<std::string> walked;
};

// Zone decides first, then net, node and point, so 1:999/999.0 comes before 2:1/1.0. Parts compare
// as signed numbers: an unsigned comparison would put zone -3 behind 3. The last case has the two
// extremes of the range, where comparing by subtraction would overflow.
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
    // This root appears in none of the inserted lists; a child equal to it would be refused as
    // already present.
    Address root(7, 7, 7, 7);
    tree.setRoot(root);
    for (const Address& child : c.inserted) link(tree, root, child);
    EXPECT_EQ(orderedChildNames(tree, tree.root()), c.walked);
  }
}

// A chain 1:1/1 -> 1:1/2 -> 1:1/3 and a second child 1:1/4 of the root.
class SmallTree : public ::testing::Test {
 protected:
  // Each link's uplink is already in the tree when the link is added, which addLink requires. The
  // lists are ordered at the end, so tests that add nothing can walk them at once.
  void SetUp() override {
    tree.setRoot(Address(1, 1, 1, 0));
    link(tree, Address(1, 1, 1, 0), Address(1, 1, 2, 0));
    link(tree, Address(1, 1, 2, 0), Address(1, 1, 3, 0));
    link(tree, Address(1, 1, 1, 0), Address(1, 1, 4, 0));
    tree.orderChildLists();
  }
  LinkTree tree;
};

TEST_F(SmallTree, FindAndContains) {
  EXPECT_EQ(tree.find(Address(1, 1, 1, 0)), tree.root());
  EXPECT_TRUE(holds(tree, Address(1, 1, 1, 0)));

  NodeId grandchild = tree.find(Address(1, 1, 3, 0));
  ASSERT_NE(grandchild, kNoNode);
  EXPECT_EQ(nameIn(tree, grandchild), "1:1/3.0");
  EXPECT_EQ(tree.firstChild(tree.find(Address(1, 1, 2, 0))), grandchild);

  // The first four differ from the present 1:1/3.0 in a single part each: node, point, zone and
  // net. A search that left out one part would find a node for one of them.
  for (const Address& absent : {Address(1, 1, 5, 0), Address(1, 1, 3, 1), Address(2, 1, 3, 0),
                                Address(1, 2, 3, 0), Address(0, 0, 0, 0)}) {
    EXPECT_EQ(tree.find(absent), kNoNode) << nameOf(absent);
    EXPECT_FALSE(holds(tree, absent)) << nameOf(absent);
  }
}

TEST_F(SmallTree, InfoTakesNoPartInTheSearch) {
  NodeId node = tree.find(Address(1, 1, 4, 0));
  tree.setInfo(node, "10.0.0.4");
  EXPECT_EQ(tree.find(Address(1, 1, 4, 0)), node);
  EXPECT_TRUE(holds(tree, Address(1, 1, 4, 0)));
  EXPECT_EQ(nameIn(tree, node), "1:1/4.0 10.0.0.4");
  // Setting the info keeps the node at its place in its parent's list.
  EXPECT_EQ(childNames(tree, tree.root()),
            (std::vector<std::string>{"1:1/2.0", "1:1/4.0 10.0.0.4"}));
  tree.setInfo(node, "later");
  EXPECT_EQ(nameIn(tree, node), "1:1/4.0 later");
}

TEST_F(SmallTree, ChildListsByWalking) {
  EXPECT_EQ(childNames(tree, tree.root()), (std::vector<std::string>{"1:1/2.0", "1:1/4.0"}));
  EXPECT_EQ(childNames(tree, tree.find(Address(1, 1, 2, 0))),
            (std::vector<std::string>{"1:1/3.0"}));
  EXPECT_TRUE(childNames(tree, tree.find(Address(1, 1, 3, 0))).empty());
  EXPECT_TRUE(childNames(tree, tree.find(Address(1, 1, 4, 0))).empty());
  EXPECT_EQ(tree.size(), 4u);
}

// A link offered to the small tree, with the outcome and the exact text, line ends included, that
// must come of it.
struct RefusalCase {
  const char* what;
  Address uplink;
  Address downlink;
  LinkOutcome outcome;
  std::string messages;
};

// Every refusal leaves the tree as it was and says why, with what the messages need.
TEST_F(SmallTree, RefusedLinks) {
  // The info makes the two lines of a message differ: the first names the address that was asked
  // for, the second the node found, "1:1/3.0 host".
  tree.setInfo(tree.find(Address(1, 1, 3, 0)), "host");
  const std::string before = shapeOf(tree);
  ASSERT_EQ(before, "1:1/1.0{1:1/2.0{1:1/3.0 host},1:1/4.0}");
  // The cases fix the order of the checks. The downlink is looked up first: 1:1/9.0 to 1:1/4.0 is
  // refused for the present downlink although the uplink is absent too. Only when the downlink is
  // new does a missing uplink count, which is why 1:1/9.0 to itself gives uplinkMissing.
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
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    Attempt refused = attempt(tree, c.uplink, c.downlink);
    EXPECT_EQ(refused.outcome, c.outcome);
    EXPECT_EQ(refused.messages, c.messages);
    EXPECT_EQ(shapeOf(tree), before);

    // The tree itself writes nothing.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The same link goes straight to the tree this time, without Diagnostics, so captured text
    // could only come from addLink. The outcome repeats because the first refusal changed nothing.
    EXPECT_EQ(tree.addLink(c.uplink, c.downlink).outcome, c.outcome);
    // Reading the captured text also ends the capture. Both must be ended before the next case,
    // since googletest allows one capture of each stream at a time.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(shapeOf(tree), before);
  }
  EXPECT_EQ(tree.size(), 4u);
}

// The missing root is reported ahead of a missing uplink, and find on the empty tree gives
// kNoNode. The refused link does not make its uplink the root.
TEST(LinkTree, WithoutRootEveryLinkIsRefused) {
  LinkTree tree;
  EXPECT_FALSE(tree.hasRoot());
  EXPECT_FALSE(holds(tree, Address(1, 1, 1, 0)));
  EXPECT_EQ(tree.find(Address(1, 1, 1, 0)), kNoNode);
  Attempt refused = attempt(tree, Address(1, 1, 1, 0), Address(1, 1, 2, 0));
  EXPECT_EQ(refused.outcome, LinkOutcome::noRoot);
  EXPECT_EQ(refused.messages, "Error, tree is NULL\n");
  EXPECT_EQ(tree.addLink(Address(1, 1, 1, 0), Address(1, 1, 2, 0)).outcome, LinkOutcome::noRoot);
  EXPECT_FALSE(tree.hasRoot());
}

TEST(LinkTree, NewRootHasNoChildren) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 1, 0));
  EXPECT_EQ(tree.size(), 1u);
  // Ordering must also cope with a tree whose only node has no children.
  tree.orderChildLists();
  EXPECT_EQ(tree.firstChild(tree.root()), kNoNode);
  EXPECT_EQ(tree.find(Address(1, 1, 1, 0)), tree.root());
  EXPECT_EQ(tree.find(Address(1, 1, 1, 1)), kNoNode);
}

// A link whose uplink is missing is not kept for later.
TEST(LinkTree, RefusedLinkIsNotTriedAgain) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 1, 0));
  Attempt refused = attempt(tree, Address(1, 1, 2, 0), Address(1, 1, 3, 0));
  EXPECT_EQ(refused.outcome, LinkOutcome::uplinkMissing);
  EXPECT_EQ(refused.messages, "Error, cannot found 1:1/2.0\n");
  // This adds the very uplink that was missing before. 1:1/3.0 must still be absent afterwards.
  Attempt accepted = attempt(tree, Address(1, 1, 1, 0), Address(1, 1, 2, 0));
  EXPECT_EQ(accepted.outcome, LinkOutcome::added);
  EXPECT_EQ(accepted.messages, "");
  EXPECT_FALSE(holds(tree, Address(1, 1, 3, 0)));
  EXPECT_EQ(shapeOf(tree), "1:1/1.0{1:1/2.0}");
}

// Enough nodes to grow the index many times, in an order that is neither ascending nor
// descending, under one parent and down a chain.
TEST(LinkTree, ManyLinksAreFoundAndWalkedInOrder) {
  constexpr int kCount = 20000;
  std::vector<int> order(kCount);
  for (int i = 0; i < kCount; ++i) order[i] = i;
  // The fixed seed gives the same order on each run with the same standard library, so a failure
  // can be repeated.
  std::shuffle(order.begin(), order.end(), std::mt19937(7));

  LinkTree star;
  Address hub(1, 1, 0, 0);
  star.setRoot(hub);
  // Net and node together give the number back, so no address comes twice: 12345 becomes
  // 1:45/123.4, and 123 * 100 + 45 is 12345. Number 1 becomes 1:1/0.1, which differs from the hub
  // 1:1/0.0 only in its point.
  for (int node : order) link(star, hub, Address(1, node % 100, node / 100, node % 7));
  std::vector<std::string> walked = orderedChildNames(star, star.root());
  ASSERT_EQ(walked.size(), std::size_t{kCount});
  std::vector<Address> expected;
  for (int node = 0; node < kCount; ++node)
    expected.emplace_back(1, node % 100, node / 100, node % 7);
  // The expected order comes from Address's own comparison, independent of the tree's ordering.
  std::sort(expected.begin(), expected.end());
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(walked[i], nameOf(expected[i])) << i;

  LinkTree chain;
  chain.setRoot(Address(2, 0, 0, 0));
  // Each downlink is the next link's uplink, so the links must come in ascending depth; any other
  // order would be refused with uplinkMissing.
  for (int depth = 1; depth <= kCount; ++depth)
    link(chain, Address(2, 0, 0, depth - 1), Address(2, 0, 0, depth));
  for (int depth = 0; depth <= kCount; ++depth)
    ASSERT_TRUE(holds(chain, Address(2, 0, 0, depth))) << depth;
  EXPECT_FALSE(holds(chain, Address(2, 0, 0, kCount + 1)));
  chain.orderChildLists();
  NodeId deepest = chain.root();
  int levels = 0;
  // Goes down in a loop, where shapeOf would recurse once for each of the 20000 levels.
  for (NodeId child = chain.firstChild(deepest); child != kNoNode;
       child = chain.firstChild(child)) {
    deepest = child;
    ++levels;
  }
  EXPECT_EQ(levels, kCount);
  EXPECT_EQ(nameIn(chain, deepest), "2:0/0." + std::to_string(kCount));
}

// A walk that passes over nodes, from its start or from anywhere behind, lands where a walk
// step by step would be: the same next step, and for every ancestor of that node the same
// answer whether a later sibling follows it. A random tree of 400 nodes, with a branch 60 deep.
TEST(LinkTree, WalkSkipsToEveryPosition) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 0, 0));
  std::vector<Address> nodes{Address(1, 1, 0, 0)};
  std::mt19937 random(11);
  for (int node = 1; node < 400; ++node) {
    // The first 60 nodes each hang below the one before, which makes the deep branch; later ones
    // pick any earlier node. The uplink is copied because emplace_back may move the vector's
    // elements.
    const Address uplink = node <= 60 ? nodes.back() : nodes[random() % nodes.size()];
    nodes.emplace_back(1, 2, node, 0);
    link(tree, uplink, nodes.back());
  }
  tree.orderChildLists();

  std::vector<WalkStep> steps;
  std::vector<std::vector<bool>> laterSiblingAbove;
  std::vector<bool> levels;
  LinkTree::Walk full = tree.walkDepthFirst();
  for (WalkStep step; full.next(step);) {
    steps.push_back(step);
    // Cuts off what a deeper branch left behind. The answers above this node are copied before its
    // own is stored: after a step at depth 3, one at depth 1 keeps only level 0 from before and
    // then overwrites level 1.
    levels.resize(step.depth + 1);
    laterSiblingAbove.emplace_back(levels.begin(), levels.begin() + step.depth);
    levels[step.depth] = step.hasLaterSibling;
  }
  // One step for each node, so an index into steps is also a position for skipTo.
  ASSERT_EQ(steps.size(), tree.size());

  // Takes one step from the walk, which therefore stands at position + 1 afterwards.
  auto expectAt = [&](LinkTree::Walk& walk, std::size_t position) {
    WalkStep step;
    ASSERT_TRUE(walk.next(step));
    EXPECT_EQ(step.node, steps[position].node);
    EXPECT_EQ(step.depth, steps[position].depth);
    EXPECT_EQ(step.hasLaterSibling, steps[position].hasLaterSibling);
    for (std::size_t depth = 1; depth < step.depth; ++depth)
      EXPECT_EQ(walk.ancestorHasLaterSibling(depth), laterSiblingAbove[position][depth]) << depth;
  };
  for (std::uint32_t position = 0; position < tree.size(); ++position) {
    SCOPED_TRACE(position);
    LinkTree::Walk fromStart = tree.walkDepthFirst();
    fromStart.skipTo(position);
    expectAt(fromStart, position);

    LinkTree::Walk fromHalfway = tree.walkDepthFirst();
    fromHalfway.skipTo(position / 2);
    expectAt(fromHalfway, position / 2);
    if (position / 2 + 1 >= tree.size()) continue;
    // The walk has already given the step at position / 2, so the target must lie behind it. For
    // position 10 it reads 5 and then passes over 6 to 9; for position 0 it reads 0 and goes on to
    // 1.
    const std::uint32_t next = std::max(position, position / 2 + 1);
    fromHalfway.skipTo(next);
    expectAt(fromHalfway, next);
  }
}

// Room made for more nodes than come, or for fewer than the tree holds, changes nothing.
TEST(LinkTree, ExpectedNodesChangeNoOutcome) {
  for (std::size_t expected : {std::size_t{0}, std::size_t{3}, std::size_t{100000}}) {
    SCOPED_TRACE(expected);
    LinkTree tree;
    tree.setRoot(Address(1, 1, 0, 0));
    link(tree, Address(1, 1, 0, 0), Address(1, 1, 9, 0));
    // Two nodes are already in the tree here, and they must still be found after room is made.
    tree.expectNodes(expected);
    for (int node = 1; node <= 1000; ++node)
      link(tree, Address(1, 1, 9, 0), Address(1, 2, node, 0));
    // The address is in the tree under another uplink, which is enough for a refusal.
    EXPECT_EQ(tree.addLink(Address(1, 1, 0, 0), Address(1, 2, 500, 0)).outcome,
              LinkOutcome::downlinkPresent);
    // The root, 1:1/9.0 and the 1000 nodes below it; the refused link adds none.
    EXPECT_EQ(tree.size(), 1002u);
    tree.orderChildLists();
    EXPECT_EQ(tree.firstChild(tree.find(Address(1, 1, 9, 0))), tree.find(Address(1, 2, 1, 0)));
  }
}

// Room made for less info than comes, or for more, changes no text: texts beyond it still fit,
// and one replaced by a longer one keeps reading right.
TEST(LinkTree, ExpectedInfoChangesNoText) {
  // The texts set first add up to 1 + 2 + ... + 300 = 45150 bytes, so 0 and 5 fall far short of
  // them and 1 << 20 exceeds them.
  for (std::size_t expected : {std::size_t{0}, std::size_t{5}, std::size_t{1} << 20}) {
    SCOPED_TRACE(expected);
    LinkTree tree;
    tree.setRoot(Address(1, 1, 0, 0));
    for (int node = 1; node <= 300; ++node) link(tree, Address(1, 1, 0, 0), Address(1, 1, node, 0));
    tree.expectInfo(expected);
    for (int node = 1; node <= 300; ++node)
      tree.setInfo(tree.find(Address(1, 1, node, 0)), std::string(node, 'a'));
    // Replaces 7 bytes by 200 after all the other texts are stored, so a longer text written over
    // the old place would run into its neighbours.
    tree.setInfo(tree.find(Address(1, 1, 7, 0)), std::string(200, 'b'));
    EXPECT_EQ(tree.info(tree.root()), "");
    EXPECT_EQ(tree.info(tree.find(Address(1, 1, 7, 0))), std::string(200, 'b'));
    EXPECT_EQ(tree.info(tree.find(Address(1, 1, 300, 0))), std::string(300, 'a'));
  }
}

}  // namespace
}  // namespace uptree
