/*
 * Packs each address into one 64-bit key and keeps the keys in a table probed linearly from a
 * hashed slot. insert and contains both go through slotOf, except for the key equal to kFree,
 * which a flag records instead.
 */
#include "nodelist/address_set.h"

namespace uptree::nodelist {

namespace {
// A power of two, since slotOf masks with the size less one and grow only doubles it.
constexpr std::size_t kFirstSlots = 1024;
}

AddressSet::AddressSet() : slots_(kFirstSlots, kFree) {}

std::uint64_t AddressSet::keyOf(const Address& address) {
  // For example, 2:5020/100 becomes 0x0002139C00640000.
  auto part = [](std::int32_t number) { return static_cast<std::uint64_t>(number) & 0xFFFF; };
  return part(address.zone) << 48 | part(address.net) << 32 | part(address.node) << 16 |
         part(address.point);
}

std::size_t AddressSet::slotOf(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (slots_[slot] != kFree && slots_[slot] != key) slot = (slot + 1) & mask;
  return slot;
}

bool AddressSet::contains(const Address& address) const {
  const std::uint64_t key = keyOf(address);
  if (key == kFree) return holdsFreeKey_;
  return slots_[slotOf(key)] == key;
}

bool AddressSet::insert(const Address& address) {
  const std::uint64_t key = keyOf(address);
  if (key == kFree) {
    const bool added = !holdsFreeKey_;
    holdsFreeKey_ = true;
    return added;
  }
  std::size_t slot = slotOf(key);
  if (slots_[slot] == key) return false;
  // At most half the slots in use keeps the runs of the probe short.
  if (2 * (count_ + 1) > slots_.size()) {
    // Growing moves the keys, so the slot found before it no longer holds.
    grow();
    slot = slotOf(key);
  }
  slots_[slot] = key;
  ++count_;
  return true;
}

void AddressSet::grow() {
  std::vector<std::uint64_t> old(slots_.size() * 2, kFree);
  old.swap(slots_);
  for (const std::uint64_t key : old) {
    if (key != kFree) slots_[slotOf(key)] = key;
  }
}

}  // namespace uptree::nodelist
