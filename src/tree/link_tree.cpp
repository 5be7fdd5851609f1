#include "tree/link_tree.h"

#include <algorithm>

#include "output/output_stream.h"

namespace uptree {

namespace {

std::uint64_t hashKey(const AddressKey& key) {
  auto word = [](std::int32_t high, std::int32_t low) {
    return (std::uint64_t{static_cast<std::uint32_t>(high)} << 32) |
           static_cast<std::uint32_t>(low);
  };
  std::uint64_t h = word(key.zone, key.net) * 0x9E3779B97F4A7C15ull;
  h ^= word(key.node, key.point) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

void reportRefusal(OutputStream& report, LinkOutcome outcome, const Address& uplink,
                   const Address& downlink, const LinkTree& tree) {
  std::string line;
  switch (outcome) {
    case LinkOutcome::noRoot:
      report.writeLine("Error, tree is NULL");
      return;
    case LinkOutcome::downlinkPresent:
      line = "Error, ";
      appendName(line, downlink.key(), downlink.info);
      line += " already added";
      report.writeLine(line);
      line = ": ";
      tree.appendName(line, tree.find(downlink));
      report.writeLine(line);
      return;
    case LinkOutcome::uplinkMissing:
      line = "Error, cannot found ";
      appendName(line, uplink.key(), uplink.info);
      report.writeLine(line);
      return;
    case LinkOutcome::added:
      return;
  }
}

}  // namespace

void LinkTree::setRoot(const Address& address) {
  nodes_.clear();
  infos_.clear();
  index_.assign(16, 0);
  appendNode(address.key(), address.info);
}

LinkOutcome LinkTree::addLink(const Address& uplink, const Address& downlink,
                              OutputStream* report) {
  LinkOutcome outcome = LinkOutcome::added;
  NodeId parent = kNoNode;
  if (!hasRoot())
    outcome = LinkOutcome::noRoot;
  else if (contains(downlink))
    outcome = LinkOutcome::downlinkPresent;
  else if ((parent = find(uplink)) == kNoNode)
    outcome = LinkOutcome::uplinkMissing;

  if (outcome != LinkOutcome::added) {
    if (report) reportRefusal(*report, outcome, uplink, downlink, *this);
    return outcome;
  }
  NodeId child = appendNode(downlink.key(), downlink.info);
  nodes_[child].nextSibling = nodes_[parent].firstChild;
  nodes_[parent].firstChild = child;
  childListsSorted_ = false;
  return outcome;
}

void LinkTree::setInfo(NodeId id, std::string_view text) {
  Node& node = nodes_[id];
  if (node.info == 0) {
    if (text.empty()) return;
    infos_.emplace_back();
    node.info = static_cast<std::uint32_t>(infos_.size());
  }
  infos_[node.info - 1] = text;
}

Address LinkTree::address(NodeId id) const {
  Address address(nodes_[id].key);
  if (nodes_[id].info != 0) address.info = infos_[nodes_[id].info - 1];
  return address;
}

void LinkTree::appendName(std::string& out, NodeId id) const {
  const Node& node = nodes_[id];
  uptree::appendName(out, node.key, node.info == 0 ? std::string_view() : infos_[node.info - 1]);
}

NodeId LinkTree::findKey(const AddressKey& key) const {
  if (index_.empty()) return kNoNode;
  for (std::size_t slot = slotOf(key);; slot = (slot + 1) & (index_.size() - 1)) {
    std::uint32_t entry = index_[slot];
    if (entry == 0) return kNoNode;
    if (nodes_[entry - 1].key == key) return entry - 1;
  }
}

NodeId LinkTree::appendNode(const AddressKey& key, const std::string& info) {
  NodeId id = static_cast<NodeId>(nodes_.size());
  nodes_.push_back(Node{key});
  if (!info.empty()) setInfo(id, info);
  if (nodes_.size() * 2 > index_.size()) growIndex();
  indexNode(id);
  return id;
}

void LinkTree::indexNode(NodeId id) {
  std::size_t slot = slotOf(nodes_[id].key);
  while (index_[slot] != 0) slot = (slot + 1) & (index_.size() - 1);
  index_[slot] = id + 1;
}

void LinkTree::growIndex() {
  index_.assign(index_.size() * 2, 0);
  for (NodeId id = 0; id + 1 < nodes_.size(); ++id) indexNode(id);
}

std::size_t LinkTree::slotOf(const AddressKey& key) const {
  return static_cast<std::size_t>(hashKey(key)) & (index_.size() - 1);
}

void LinkTree::sortChildLists() {
  if (childListsSorted_) return;
  std::vector<std::pair<AddressKey, NodeId>> scratch;
  for (NodeId parent = 0; parent < nodes_.size(); ++parent) sortChildList(parent, scratch);
  childListsSorted_ = true;
}

void LinkTree::sortChildList(NodeId parent, std::vector<std::pair<AddressKey, NodeId>>& scratch) {
  NodeId first = nodes_[parent].firstChild;
  if (first == kNoNode || nodes_[first].nextSibling == kNoNode) return;
  scratch.clear();
  for (NodeId child = first; child != kNoNode; child = nodes_[child].nextSibling)
    scratch.emplace_back(nodes_[child].key, child);
  // Links arrive prepended, so input in address order leaves the list descending.
  if (std::is_sorted(scratch.rbegin(), scratch.rend()))
    std::reverse(scratch.begin(), scratch.end());
  else
    std::sort(scratch.begin(), scratch.end());
  NodeId next = kNoNode;
  for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
    nodes_[it->second].nextSibling = next;
    next = it->second;
  }
  nodes_[parent].firstChild = next;
}

}  // namespace uptree
