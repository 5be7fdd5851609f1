#include "tree/link_tree.h"

#include "io/prefetch.h"
#include "tree/address_order.h"

namespace uptree {

namespace {

// A slot of the hash index: the node's id + 1 in the high half (0 marks an empty slot) and the
// hash of its address in the low half, so that a probe compares addresses only when the hashes
// agree and the index grows without looking at the nodes.
std::uint64_t slotOf(std::uint32_t hash, NodeId node) {
  return (std::uint64_t{node + 1} << 32) | hash;
}
bool isEmpty(std::uint64_t slot) {
  return (slot >> 32) == 0;
}
NodeId nodeIn(std::uint64_t slot) {
  return static_cast<NodeId>((slot >> 32) - 1);
}
std::uint32_t hashIn(std::uint64_t slot) {
  return static_cast<std::uint32_t>(slot);
}

// Addresses that differ only in the last three bits of the node number land in one block of
// eight neighbouring slots, so links that walk through a net (as link lists do, hub by hub)
// probe slots that are already loaded. The rest of the address is mixed into the block.
std::uint32_t slotHash(const Address& address) {
  Address block(address.zone, address.net, address.node >> 3, address.point);
  return (static_cast<std::uint32_t>(hashOf(block)) << 3) |
         (static_cast<std::uint32_t>(address.node) & 7u);
}

// An info text's length as it is stored in front of the text.
std::size_t lengthBytes(std::size_t length) {
  std::size_t bytes = 1;
  for (; length >= 0x80; length >>= 7) ++bytes;
  return bytes;
}
char* writeLength(char* out, std::size_t length) {
  for (; length >= 0x80; length >>= 7) *out++ = static_cast<char>((length & 0x7Fu) | 0x80u);
  *out++ = static_cast<char>(length);
  return out;
}

}  // namespace

// Where a probe for an address ended: the slot that holds it, or the empty slot where it
// would go.
struct LinkTree::Probe {
  std::size_t slot;
  std::uint32_t hash;
  bool found;
};

void LinkTree::setRoot(const Address& address) {
  addresses_.clear();
  parents_.clear();
  infoOf_.clear();
  infoBytes_.clear();
  index_.assign(16, 0);
  insertNode(probe(address, slotHash(address)), address, kNoNode);
}

NodeId LinkTree::find(const Address& address) const {
  return findHashed(address, slotHash(address));
}

LinkResult LinkTree::addLink(const Address& uplink, const Address& downlink) {
  // The two searches are independent: the uplink's slot loads while the downlink's is probed.
  const Address* probed[] = {&uplink};
  std::uint32_t uplinkHash;
  loadSlots(probed, &uplinkHash, 1);
  return addHashed({uplink, downlink}, uplinkHash, slotHash(downlink));
}

LinkResult LinkTree::addHashed(const Link& link, std::uint32_t uplinkHash,
                               std::uint32_t downlinkHash) {
  if (!hasRoot()) return {LinkOutcome::noRoot, {}, {}};
  Probe place = probe(link.downlink, downlinkHash);
  if (place.found) {
    NodeId found = nodeIn(index_[place.slot]);
    return {LinkOutcome::downlinkPresent, addresses_[found], info(found)};
  }
  NodeId parent = findHashed(link.uplink, uplinkHash);
  if (parent == kNoNode) return {LinkOutcome::uplinkMissing, {}, {}};
  insertNode(place, link.downlink, parent);
  return {LinkOutcome::added, {}, {}};
}

void LinkTree::findAll(std::span<const Address> addresses, std::span<NodeId> nodes) const {
  for (std::size_t first = 0; first < addresses.size(); first += kBatchSize) {
    const std::size_t count = std::min(kBatchSize, addresses.size() - first);
    std::array<const Address*, kBatchSize> probed;
    for (std::size_t k = 0; k < count; ++k) probed[k] = &addresses[first + k];
    std::array<std::uint32_t, kBatchSize> hashes;
    loadSlots(probed.data(), hashes.data(), count);
    for (std::size_t k = 0; k < count; ++k) {
      if (k + kNodeLoadAhead < count) loadCandidate(hashes[k + kNodeLoadAhead]);
      NodeId node = findHashed(addresses[first + k], hashes[k]);
      if (node != kNoNode && !infoOf_.empty()) prefetch(&infoOf_[node]);
      nodes[first + k] = node;
    }
  }
}

void LinkTree::expectNodes(std::size_t count) {
  addresses_.reserve(count);
  parents_.reserve(count);
  std::size_t slots = index_.size();
  while (count * 4 > slots * 3) slots *= 2;
  if (slots > index_.size()) resizeIndex(slots);
}

void LinkTree::loadSlots(const Address* const* addresses, std::uint32_t* hashes,
                         std::size_t count) const {
  for (std::size_t k = 0; k < count; ++k) hashes[k] = slotHash(*addresses[k]);
  if (index_.empty()) return;
  const std::size_t mask = index_.size() - 1;
  for (std::size_t k = 0; k < count; ++k) prefetch(&index_[hashes[k] & mask]);
}

void LinkTree::loadCandidate(std::uint32_t hash) const {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = hash & mask; !index_.empty(); slot = (slot + 1) & mask) {
    std::uint64_t entry = index_[slot];
    if (isEmpty(entry)) return;
    if (hashIn(entry) == hash) {
      prefetch(&addresses_[nodeIn(entry)]);
      return;
    }
  }
}

// The entries are taken first: they and the texts are the run's next arrays, and the entries'
// size is known for sure, so they are the ones carved from memory released before.
void LinkTree::expectInfo(std::size_t bytes) {
  if (bytes == 0) return;
  if (infoOf_.empty()) infoOf_.assign(size(), 0);
  infoBytes_.reserve(infoBytes_.size() + bytes);
}

void LinkTree::setInfo(NodeId id, std::string_view text) {
  if (infoOf_.empty()) {
    if (text.empty()) return;
    infoOf_.assign(size(), 0);
  }
  std::uint64_t& entry = infoOf_[id];
  if (entry == 0 && text.empty()) return;
  // A text goes where the node's earlier one was when it fits there, else behind all others.
  if (entry == 0 || text.size() > info(id).size()) {
    entry = 1 + infoBytes_.size();
    infoBytes_.resize(infoBytes_.size() + lengthBytes(text.size()) + text.size());
  }
  text.copy(writeLength(infoBytes_.data() + (entry - 1), text.size()), text.size());
}

std::string_view LinkTree::info(NodeId id) const {
  if (infoOf_.empty() || infoOf_[id] == 0) return {};
  const char* at = infoBytes_.data() + infoOf_[id] - 1;
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    auto byte = static_cast<unsigned char>(*at++);
    length |= std::size_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) break;
  }
  return std::string_view(at, length);
}

LinkTree::Probe LinkTree::probe(const Address& address, std::uint32_t hash) const {
  std::size_t mask = index_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint64_t entry = index_[slot];
    if (isEmpty(entry)) return {slot, hash, false};
    if (hashIn(entry) == hash && addresses_[nodeIn(entry)] == address) return {slot, hash, true};
  }
}

NodeId LinkTree::findHashed(const Address& address, std::uint32_t hash) const {
  if (index_.empty()) return kNoNode;
  Probe place = probe(address, hash);
  return place.found ? nodeIn(index_[place.slot]) : kNoNode;
}

// `place` must come from the latest probe: no node has been inserted since.
void LinkTree::insertNode(const Probe& place, const Address& address, NodeId parent) {
  NodeId id = static_cast<NodeId>(addresses_.size());
  addresses_.push_back(address);
  parents_.push_back(parent);
  if (!infoOf_.empty()) infoOf_.push_back(0);
  index_[place.slot] = slotOf(place.hash, id);
  if (addresses_.size() * 4 > index_.size() * 3) resizeIndex(index_.size() * 2);
}

void LinkTree::resizeIndex(std::size_t slots) {
  LargeArray<std::uint64_t> old(slots);
  old.swap(index_);
  std::size_t mask = index_.size() - 1;
  for (std::uint64_t entry : old) {
    if (isEmpty(entry)) continue;
    std::size_t slot = hashIn(entry) & mask;
    while (!isEmpty(index_[slot])) slot = (slot + 1) & mask;
    index_[slot] = entry;
  }
}

void LinkTree::releaseIndex() {
  LargeArray<std::uint64_t>().swap(index_);
}

// Every node's subtree takes a run of drawing positions, the node first; its children's runs
// follow in address order. One pass from the last id to the first sums the subtree sizes, since
// a node's id is larger than its parent's; one pass in address order gives each node the
// offset of its run inside its parent's run; one pass by id turns the offsets into positions.
void LinkTree::orderChildLists() {
  const std::size_t count = size();
  LargeArray<NodeId> byAddress = inAddressOrder(addresses_, root() + 1);
  LargeArray<std::uint32_t> sizeOf(count, 1);
  for (NodeId id = static_cast<NodeId>(count - 1); id > root(); --id)
    sizeOf[parents_[id]] += sizeOf[id];
  drawingPositions_.assign(count, 0);
  {
    LargeArray<std::uint32_t> nextOffset(count, 1);
    for (NodeId id : byAddress) {
      std::uint32_t& offset = nextOffset[parents_[id]];
      drawingPositions_[id] = offset;
      offset += sizeOf[id];
    }
  }
  LargeArray<NodeId>().swap(byAddress);
  for (NodeId id = root() + 1; id < count; ++id)
    drawingPositions_[id] += drawingPositions_[parents_[id]];
  drawingOrder_.resize(count);
  subtreeSizes_.resize(count);
  for (NodeId id = root(); id < count; ++id) {
    drawingOrder_[drawingPositions_[id]] = id;
    subtreeSizes_[drawingPositions_[id]] = sizeOf[id];
  }
}

NodeId LinkTree::firstChild(NodeId id) const {
  std::uint32_t position = drawingPositions_[id];
  return subtreeSizes_[position] > 1 ? drawingOrder_[position + 1] : kNoNode;
}

NodeId LinkTree::nextSibling(NodeId id) const {
  if (id == root()) return kNoNode;
  std::uint32_t behind = drawingPositions_[id] + subtreeSizes_[drawingPositions_[id]];
  std::uint32_t parent = drawingPositions_[parents_[id]];
  return behind < parent + subtreeSizes_[parent] ? drawingOrder_[behind] : kNoNode;
}

LinkTree::Walk::Walk(const LinkTree& tree) : tree_(tree) {
  // No walk goes deeper than the tree has nodes.
  subtreeEnds_.reserve(tree_.size());
}

bool LinkTree::Walk::next(WalkStep& step) {
  if (position_ == tree_.size()) return false;
  // The nodes a few lines on start loading now: the walk knows them in advance. An info
  // entry loaded 16 lines ahead has arrived 8 lines ahead, where its text starts loading.
  constexpr std::uint32_t kLoadAhead = 16;
  constexpr std::uint32_t kTextAhead = 8;
  if (position_ + kLoadAhead < tree_.size()) {
    NodeId ahead = tree_.drawingOrder_[position_ + kLoadAhead];
    prefetch(&tree_.addresses_[ahead]);
    if (!tree_.infoOf_.empty()) prefetch(&tree_.infoOf_[ahead]);
  }
  if (!tree_.infoOf_.empty() && position_ + kTextAhead < tree_.size()) {
    std::uint64_t text = tree_.infoOf_[tree_.drawingOrder_[position_ + kTextAhead]];
    if (text != 0) prefetch(tree_.infoBytes_.data() + (text - 1));
  }
  while (!subtreeEnds_.empty() && subtreeEnds_.back() == position_) subtreeEnds_.pop_back();
  std::uint32_t behind = position_ + tree_.subtreeSizes_[position_];
  step = {tree_.drawingOrder_[position_], subtreeEnds_.size(),
          !subtreeEnds_.empty() && behind < subtreeEnds_.back()};
  if (behind > position_ + 1) subtreeEnds_.push_back(behind);
  ++position_;
  return true;
}

void LinkTree::Walk::skipTo(std::uint32_t position) {
  while (position_ < position) {
    while (!subtreeEnds_.empty() && subtreeEnds_.back() == position_) subtreeEnds_.pop_back();
    std::uint32_t behind = position_ + tree_.subtreeSizes_[position_];
    if (behind <= position) {
      position_ = behind;
    } else {
      // `position` lies in this node's subtree, below the node itself: its children lead on.
      subtreeEnds_.push_back(behind);
      ++position_;
    }
  }
}

}  // namespace uptree
