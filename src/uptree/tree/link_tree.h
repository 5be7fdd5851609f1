#pragma once

// The link tree: every accepted address once, each node under the uplink that feeds it, and
// the one rule by which links are added. Lookups go through a hash index of the addresses; once
// the last link is in, orderChildLists() puts every child list in ascending address order by one
// sort of all addresses, so a run costs O(N log N) whatever the shape of the tree.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "address/address.h"
#include "memory/large_block.h"

namespace uptree {

using NodeId = std::uint32_t;
constexpr NodeId kNoNode = std::numeric_limits<NodeId>::max();

enum class LinkOutcome { added, noRoot, downlinkPresent, uplinkMissing };

// What became of a link, and for a downlink already present, the node found: its address
// and its info text (valid until the tree changes).
struct LinkResult {
  LinkOutcome outcome = LinkOutcome::added;
  Address found;
  std::string_view foundInfo;
};

// A link as the readers hand it on: the uplink that feeds the downlink.
struct Link {
  Address uplink;
  Address downlink;
};

// One step of a depth-first walk: a node, its depth (the root's is 0), and whether a sibling
// with a larger address comes after it.
struct WalkStep {
  NodeId node = kNoNode;
  std::size_t depth = 0;
  bool hasLaterSibling = false;
};

class LinkTree {
 public:
  bool hasRoot() const { return !addresses_.empty(); }
  // Makes the tree the single node `address`. Called once, before any link is added.
  void setRoot(const Address& address);
  NodeId root() const { return 0; }
  std::size_t size() const { return addresses_.size(); }

  // The node with this address, or kNoNode.
  NodeId find(const Address& address) const;

  // Hangs `downlink` under `uplink` when the tree has a root, does not hold the downlink yet
  // and does hold the uplink; a refused link changes nothing.
  LinkResult addLink(const Address& uplink, const Address& downlink);

  // Adds the links one after another, each with the outcome addLink would give it there, and
  // calls `refused(link, result)` for each refused link before the next is added. The index
  // slots the links probe are loaded for many links at once instead of one miss after another.
  template <typename Refused>
  void addLinks(std::span<const Link> links, Refused&& refused);

  // The node of every address, or kNoNode, as find() would give it, looked up in batches as
  // addLinks does; `nodes` has the size of `addresses`. The info entries of the nodes found
  // start loading too, for the setInfo() calls that follow.
  void findAll(std::span<const Address> addresses, std::span<NodeId> nodes) const;

  // Makes room for `count` nodes in all, so that the index does not grow on the way there.
  // Called after setRoot().
  void expectNodes(std::size_t count);

  // Makes room for info texts taking `bytes` more, so that they do not grow on the way there
  // (they still can beyond it). Called after setRoot().
  void expectInfo(std::size_t bytes);
  void setInfo(NodeId id, std::string_view text);
  const Address& address(NodeId id) const { return addresses_[id]; }
  std::string_view info(NodeId id) const;

  // Gives the hash index's memory back, for the child lists to take: a run's last link and
  // lookup are behind it. find(), findAll(), addLink(), addLinks() and expectNodes() are not
  // called after it.
  void releaseIndex();

  // Puts every child list in ascending address order. The child walk and the depth-first walk
  // read the lists as this call left them: call it after the last link and before they are read.
  void orderChildLists();

  // Child walk: the first child has the smallest address, each next sibling a larger one.
  NodeId firstChild(NodeId id) const;
  NodeId nextSibling(NodeId id) const;

  // Visits every node depth first, the root first and every node before its subtree, children
  // in ascending address order. Keeps its own stack, one entry per level, taken whole before
  // the first step: a walk that runs out of memory does so before anything has been visited.
  class Walk {
   public:
    explicit Walk(const LinkTree& tree);
    // The next step, or false when every node has been visited.
    bool next(WalkStep& step);
    // Passes over the nodes from the next one up to drawing position `position`, which is not
    // before the next one, without visiting them, whole subtrees at a time: the next step is
    // the node at `position`.
    void skipTo(std::uint32_t position);
    // Whether the ancestor at `depth` (at least 1, less than the depth of the node last
    // visited) has a later sibling.
    bool ancestorHasLaterSibling(std::size_t depth) const {
      return subtreeEnds_[depth] < subtreeEnds_[depth - 1];
    }

   private:
    const LinkTree& tree_;
    std::uint32_t position_ = 0;
    // The drawing position behind the subtree of every node above the next one that has
    // children.
    std::vector<std::uint32_t> subtreeEnds_;
  };
  Walk walkDepthFirst() const { return Walk(*this); }

 private:
  struct Probe;

  // How many links or addresses share one round of loads.
  static constexpr std::size_t kBatchSize = 64;
  // How many lookups ahead of its turn a lookup loads the node its slot names.
  static constexpr std::size_t kNodeLoadAhead = 8;

  // Computes the hash of each address and starts loading its slot.
  void loadSlots(const Address* const* addresses, std::uint32_t* hashes, std::size_t count) const;
  // Starts loading the node that the first slot of `hash` with that hash names, the one a
  // probe will compare with.
  void loadCandidate(std::uint32_t hash) const;
  LinkResult addHashed(const Link& link, std::uint32_t uplinkHash, std::uint32_t downlinkHash);
  Probe probe(const Address& address, std::uint32_t hash) const;
  NodeId findHashed(const Address& address, std::uint32_t hash) const;
  void insertNode(const Probe& place, const Address& address, NodeId parent);
  void resizeIndex(std::size_t slots);

  // The nodes, by id in the order they were added: the root is 0 and has no parent.
  LargeArray<Address> addresses_;
  LargeArray<NodeId> parents_;
  // Per node 1 + the offset of its info text in infoBytes_, or 0 for none; empty while no node
  // has a text. Each text is stored as its length (seven bits a byte, low bits first, the high
  // bit set on all bytes but the last) and its bytes, so that a drawing that reads it waits for
  // one load, not two.
  LargeArray<std::uint64_t> infoOf_;
  LargeArray<char> infoBytes_;
  // The hash index, open addressing with linear probing; its slots are laid out in the source.
  LargeArray<std::uint64_t> index_;
  // The child lists as orderChildLists() left them: the nodes in the order of the drawing
  // (every node before its subtree, children in address order), the size of each subtree by
  // drawing position, and the drawing position of each node by id. A walk reads them front to
  // back instead of chasing links from node to node.
  LargeArray<NodeId> drawingOrder_;
  LargeArray<std::uint32_t> subtreeSizes_;
  LargeArray<std::uint32_t> drawingPositions_;
};

template <typename Refused>
void LinkTree::addLinks(std::span<const Link> links, Refused&& refused) {
  for (std::size_t first = 0; first < links.size(); first += kBatchSize) {
    const std::size_t count = std::min(kBatchSize, links.size() - first);
    const Link* batch = links.data() + first;
    std::array<const Address*, 2 * kBatchSize> probed;
    for (std::size_t k = 0; k < count; ++k) {
      probed[2 * k] = &batch[k].uplink;
      probed[2 * k + 1] = &batch[k].downlink;
    }
    std::array<std::uint32_t, 2 * kBatchSize> hashes;
    loadSlots(probed.data(), hashes.data(), 2 * count);
    for (std::size_t k = 0; k < count; ++k) {
      // Only the uplink's node: a downlink is mostly new, and its probe compares with nothing.
      if (k + kNodeLoadAhead < count) loadCandidate(hashes[2 * (k + kNodeLoadAhead)]);
      LinkResult result = addHashed(batch[k], hashes[2 * k], hashes[2 * k + 1]);
      if (result.outcome != LinkOutcome::added) refused(batch[k], result);
    }
  }
}

}  // namespace uptree
