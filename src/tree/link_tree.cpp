/*
 * Keeps the nodes in parallel arrays indexed by id and finds an id by its address through an
 * open-addressed table of hashes. addLink probes for the downlink, looks up the uplink, and hands
 * the empty slot of the first probe to insertNode, so nothing may be inserted in between. An
 * insertion only marks the child lists stale; orderChildLists rebuilds them from parents_ at the
 * next walk. Info texts share one byte buffer that nodes refer to by number, so a tree without
 * texts keeps no entry per node for them.
 */
#include "tree/link_tree.h"

#include "output/output_stream.h"
#include "tree/address_order.h"

namespace uptree {

namespace {

// Addresses that differ only in the last three bits of the node number land in one block of
// eight neighbouring slots, so links that walk through a net (as link lists do, hub by hub)
// probe slots that are already loaded. The rest of the address is mixed into the block.
std::uint32_t hashKey(const AddressKey& key) {
  // Going through uint32_t keeps a negative low number from spreading its sign bits over the high
  // half.
  auto word = [](std::int32_t high, std::int32_t low) {
    return (std::uint64_t{static_cast<std::uint32_t>(high)} << 32) |
           static_cast<std::uint32_t>(low);
  };
  std::uint64_t h =
      word(key.zone, key.net) * 0x9E3779B97F4A7C15ull + word(key.node >> 3, key.point);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  // The index masks the low bits, so the node's last three bits choose the slot within a block and
  // the mixed bits choose the block. Nodes 100 and 101 both give 12 for node >> 3 and end in 4 and
  // 5: neighbouring slots.
  return (static_cast<std::uint32_t>(h) << 3) | (static_cast<std::uint32_t>(key.node) & 7u);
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
      // The second line names the node as the tree holds it, and its info text may differ from the
      // refused link's. find succeeds here, since this outcome means the probe met the downlink.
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
  keys_.clear();
  parents_.clear();
  infoOf_.clear();
  infoTexts_.clear();
  infoBytes_.clear();
  // The size must stay a power of two, because size - 1 serves as the mask of every probe;
  // growIndex keeps it so by doubling.
  index_.assign(16, Slot{});
  insertNode(probe(address.key(), hashKey(address.key())), address.key(), kNoNode, address.info);
}

LinkOutcome LinkTree::addLink(const Address& uplink, const Address& downlink,
                              OutputStream* report) {
  LinkOutcome outcome = LinkOutcome::added;
  Probe place{};
  NodeId parent = kNoNode;
  if (!hasRoot()) {
    outcome = LinkOutcome::noRoot;
  } else {
    // The two searches are independent: the uplink's slot loads while the downlink's is probed.
    std::uint32_t uplinkHash = hashKey(uplink.key());
    __builtin_prefetch(&index_[uplinkHash & (index_.size() - 1)]);
    place = probe(downlink.key(), hashKey(downlink.key()));
    // The downlink is checked first, so a link that fails on both counts is refused as
    // downlinkPresent. A link from an address to itself is always refused too: either it is
    // present already or its uplink is missing.
    if (place.found)
      outcome = LinkOutcome::downlinkPresent;
    else if ((parent = findKey(uplink.key(), uplinkHash)) == kNoNode)
      outcome = LinkOutcome::uplinkMissing;
  }

  if (outcome != LinkOutcome::added) {
    if (report) reportRefusal(*report, outcome, uplink, downlink, *this);
    return outcome;
  }
  insertNode(place, downlink.key(), parent, downlink.info);
  return outcome;
}

void LinkTree::setInfo(NodeId id, std::string_view text) {
  if (infoOf_.empty()) {
    if (text.empty()) return;
    infoOf_.assign(size(), 0);
  }
  std::uint32_t& entry = infoOf_[id];
  if (entry == 0) {
    if (text.empty()) return;
    // Size 0 makes the comparison below send this first text to the end of the buffer.
    infoTexts_.push_back({infoBytes_.size(), 0});
    entry = static_cast<std::uint32_t>(infoTexts_.size());
  }
  // A text goes where the node's earlier one was when it fits there, else behind all others.
  InfoText& stored = infoTexts_[entry - 1];
  // The room is the size of the latest text, not of the longest so far: after texts of 10 and 4
  // bytes, one of 8 goes to the end.
  if (text.size() > stored.size) {
    stored.offset = infoBytes_.size();
    infoBytes_.insert(infoBytes_.end(), text.begin(), text.end());
  } else {
    text.copy(infoBytes_.data() + stored.offset, text.size());
  }
  stored.size = text.size();
}

std::string_view LinkTree::info(NodeId id) const {
  if (infoOf_.empty() || infoOf_[id] == 0) return {};
  const InfoText& stored = infoTexts_[infoOf_[id] - 1];
  return std::string_view(infoBytes_.data() + stored.offset, stored.size);
}

Address LinkTree::address(NodeId id) const {
  Address address(keys_[id]);
  address.info = info(id);
  return address;
}

void LinkTree::appendName(std::string& out, NodeId id) const {
  uptree::appendName(out, keys_[id], info(id));
}

// Ends because the index is never full, and an empty slot proves the address absent because nodes
// are never removed singly. The index must not be empty, which findKey and addLink check
// beforehand.
LinkTree::Probe LinkTree::probe(const AddressKey& key, std::uint32_t hash) const {
  std::size_t mask = index_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Slot& entry = index_[slot];
    if (entry.node == 0) return {slot, hash, false};
    if (entry.hash == hash && keys_[entry.node - 1] == key) return {slot, hash, true};
  }
}

NodeId LinkTree::findKey(const AddressKey& key, std::uint32_t hash) const {
  if (index_.empty()) return kNoNode;
  Probe place = probe(key, hash);
  return place.found ? index_[place.slot].node - 1 : kNoNode;
}

NodeId LinkTree::findKey(const AddressKey& key) const {
  return findKey(key, hashKey(key));
}

// `place` must come from the latest probe: no node has been inserted since.
NodeId LinkTree::insertNode(const Probe& place, const AddressKey& key, NodeId parent,
                            std::string_view info) {
  NodeId id = static_cast<NodeId>(keys_.size());
  keys_.push_back(key);
  parents_.push_back(parent);
  // While no node has a text the array stays empty, and setInfo then sizes it by size(), which
  // counts this node only because its key is pushed already.
  if (!infoOf_.empty()) infoOf_.push_back(0);
  index_[place.slot] = {place.hash, id + 1};
  if (!info.empty()) setInfo(id, info);
  // Growing comes after the slot is filled, since it moves the entries and would make `place`
  // stale. With 16 slots the 13th node triggers it: 52 > 48.
  if (keys_.size() * 4 > index_.size() * 3) growIndex();
  childListsOrdered_ = false;
  return id;
}

void LinkTree::growIndex() {
  LargeArray<Slot> old(index_.size() * 2);
  old.swap(index_);
  std::size_t mask = index_.size() - 1;
  for (const Slot& entry : old) {
    if (entry.node == 0) continue;
    // The stored hash is enough to place an entry again, and no addresses are compared because all
    // entries are distinct.
    std::size_t slot = entry.hash & mask;
    while (index_[slot].node != 0) slot = (slot + 1) & mask;
    index_[slot] = entry;
  }
}

void LinkTree::orderChildLists() {
  if (childListsOrdered_) return;
  // The order starts behind the root, whose parent is kNoNode and so no index into children_.
  LargeArray<NodeId> order = inAddressOrder(keys_, root() + 1);
  children_.assign(size(), ChildLinks{});
  // Prepending from the largest address down leaves every list ascending.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    ChildLinks& parent = children_[parents_[*it]];
    children_[*it].next = parent.first;
    parent.first = *it;
  }
  childListsOrdered_ = true;
}

}  // namespace uptree
