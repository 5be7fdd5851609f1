#pragma once

// The link tree: every accepted address once, each node under the uplink that feeds it, and
// the one rule by which links are added. Lookups go through a hash index of the addresses; the
// child lists are built in ascending address order by one sort of all addresses before they
// are first walked, so a run costs O(N log N) whatever the shape of the tree.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "address/address.h"
#include "address/large_array.h"

namespace uptree {

class OutputStream;

using NodeId = std::uint32_t;
constexpr NodeId kNoNode = std::numeric_limits<NodeId>::max();

enum class LinkOutcome { added, noRoot, downlinkPresent, uplinkMissing };

class LinkTree {
 public:
  bool hasRoot() const { return !keys_.empty(); }
  // Makes the tree the single node `address`. Called once, before any link is added.
  void setRoot(const Address& address);
  NodeId root() const { return 0; }
  std::size_t size() const { return keys_.size(); }

  bool contains(const Address& address) const { return find(address) != kNoNode; }
  // The node whose zone, net, node and point equal those of `address`, or kNoNode.
  NodeId find(const Address& address) const { return findKey(address.key()); }

  // Hangs `downlink` under `uplink` when the tree has a root, does not hold the downlink yet
  // and does hold the uplink; a refused link changes nothing. With `report` set, a refusal is
  // explained there in the tool's fixed wording.
  LinkOutcome addLink(const Address& uplink, const Address& downlink, OutputStream* report);

  void setInfo(NodeId id, std::string_view text);
  const AddressKey& key(NodeId id) const { return keys_[id]; }
  std::string_view info(NodeId id) const;
  Address address(NodeId id) const;
  void appendName(std::string& out, NodeId id) const;

  // Child walk: the first child has the smallest address, each next sibling a larger one.
  NodeId firstChild(NodeId id) {
    orderChildLists();
    return children_[id].first;
  }
  NodeId nextSibling(NodeId id) {
    orderChildLists();
    return children_[id].next;
  }

  // Visits every node depth first, the root first and every node before its subtree, children
  // in ascending address order: visit(node, depth, hasLaterSibling), the root at depth 0. Keeps
  // its own stack, one entry per level, and starts loading each node before its turn comes.
  template <typename Visit>
  void walkDepthFirst(Visit&& visit) {
    orderChildLists();
    // No walk goes deeper than the tree has nodes. Taking the whole stack before the first
    // visit means a walk that runs out of memory does so before anything has been visited.
    std::vector<NodeId> pendingSiblings;
    pendingSiblings.reserve(size());
    visit(root(), std::size_t{0}, false);
    NodeId node = children_[root()].first;
    while (node != kNoNode) {
      const ChildLinks links = children_[node];
      prefetch(links.first);
      prefetch(links.next);
      visit(node, pendingSiblings.size() + 1, links.next != kNoNode);
      if (links.first != kNoNode) {
        pendingSiblings.push_back(links.next);
        node = links.first;
        continue;
      }
      node = links.next;
      while (node == kNoNode && !pendingSiblings.empty()) {
        node = pendingSiblings.back();
        pendingSiblings.pop_back();
      }
    }
  }

 private:
  // One slot of the hash index: the node's id + 1 (0 marks an empty slot) and the hash of its
  // address, so that a probe compares addresses only when the hashes agree and the index grows
  // without looking at the nodes.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t node = 0;
  };
  // Where a probe for an address ended: the slot that holds it, or the empty slot where it
  // would go.
  struct Probe {
    std::size_t slot;
    std::uint32_t hash;
    bool found;
  };
  struct ChildLinks {
    NodeId first = kNoNode;
    NodeId next = kNoNode;
  };
  struct InfoText {
    std::size_t offset;
    std::size_t size;
  };

  Probe probe(const AddressKey& key, std::uint32_t hash) const;
  NodeId findKey(const AddressKey& key, std::uint32_t hash) const;
  NodeId findKey(const AddressKey& key) const;
  NodeId insertNode(const Probe& place, const AddressKey& key, NodeId parent,
                    std::string_view info);
  void growIndex();
  void orderChildLists();
  void prefetch(NodeId id) const {
    if (id == kNoNode) return;
    __builtin_prefetch(&children_[id]);
    __builtin_prefetch(&keys_[id]);
  }

  // The nodes, by id in the order they were added: the root is 0 and has no parent.
  LargeArray<AddressKey> keys_;
  LargeArray<NodeId> parents_;
  // Per node 1 + an index into infoTexts_, or 0 for none; empty while no node has a text.
  LargeArray<std::uint32_t> infoOf_;
  LargeArray<InfoText> infoTexts_;
  LargeArray<char> infoBytes_;
  // Open addressing with linear probing, at most three quarters full.
  LargeArray<Slot> index_;
  // The child lists, rebuilt whole before the first walk after a link was added.
  LargeArray<ChildLinks> children_;
  bool childListsOrdered_ = false;
};

}  // namespace uptree
