#pragma once

// The link tree: every accepted address once, each node under the uplink that feeds it, and
// the one rule by which links are added. Lookups go through a hash index of the addresses and
// child lists are put into ascending address order once, before they are first walked, so a
// run costs O(N log N) whatever the shape of the tree.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "address/address.h"

namespace uptree {

class OutputStream;

using NodeId = std::uint32_t;
constexpr NodeId kNoNode = std::numeric_limits<NodeId>::max();

enum class LinkOutcome { added, noRoot, downlinkPresent, uplinkMissing };

class LinkTree {
 public:
  bool hasRoot() const { return !nodes_.empty(); }
  // Makes the tree the single node `address`. Called once, before any link is added.
  void setRoot(const Address& address);
  NodeId root() const { return 0; }
  std::size_t size() const { return nodes_.size(); }

  bool contains(const Address& address) const { return find(address) != kNoNode; }
  // The node whose zone, net, node and point equal those of `address`, or kNoNode.
  NodeId find(const Address& address) const { return findKey(address.key()); }

  // Hangs `downlink` under `uplink` when the tree has a root, does not hold the downlink yet
  // and does hold the uplink; a refused link changes nothing. With `report` set, a refusal is
  // explained there in the tool's fixed wording.
  LinkOutcome addLink(const Address& uplink, const Address& downlink, OutputStream* report);

  void setInfo(NodeId id, std::string_view text);
  Address address(NodeId id) const;
  void appendName(std::string& out, NodeId id) const;

  // Child walk: the first child has the smallest address, each next sibling a larger one.
  NodeId firstChild(NodeId id) {
    sortChildLists();
    return nodes_[id].firstChild;
  }
  NodeId nextSibling(NodeId id) {
    sortChildLists();
    return nodes_[id].nextSibling;
  }

 private:
  struct Node {
    AddressKey key;
    std::uint32_t info = 0;  // 1 + index into infos_, or 0 for none
    NodeId firstChild = kNoNode;
    NodeId nextSibling = kNoNode;
  };

  NodeId findKey(const AddressKey& key) const;
  NodeId appendNode(const AddressKey& key, const std::string& info);
  void indexNode(NodeId id);
  void growIndex();
  std::size_t slotOf(const AddressKey& key) const;
  void sortChildLists();
  void sortChildList(NodeId parent, std::vector<std::pair<AddressKey, NodeId>>& scratch);

  std::vector<Node> nodes_;
  std::vector<std::string> infos_;
  // Open addressing with linear probing: each slot holds 1 + a node id, or 0 when empty.
  std::vector<std::uint32_t> index_;
  // Links are prepended as they come; the lists are sorted before the next walk.
  bool childListsSorted_ = true;
};

}  // namespace uptree
