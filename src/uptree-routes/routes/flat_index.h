#pragma once

// An open-addressing index over the entries of a vector its owner keeps and only appends to:
// each slot holds the high 32 bits of an entry's hash and the entry's place, so a probe looks
// at an entry only when those agree. An entry's first slot is given by the highest bits of
// the hash, so the index grows from its own slots alone, front to back: doubling sends the
// slots of one place to two neighbouring ones, and no entry is read again.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "io/prefetch.h"
#include "memory/large_block.h"

namespace uptree::routes {

class FlatIndex {
 public:
  // Starts loading the slot where a search for `hash` begins.
  void prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) uptree::prefetch(&slots_[slotOf(hash)]);
  }

  // The place of the first entry whose 32 bits of hash agree with `hash`'s, likely the entry
  // a search will find; kNone when the search meets an empty slot first.
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t likelyPlace(std::uint64_t hash) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t at = slotOf(hash);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.placePlusOne == 0) return kNone;
      if (slot.tag == tag) return slot.placePlusOne - 1;
    }
  }

  // The place of the entry that `matches(place)` accepts among those of `hash`, or, when there
  // is none, `next`, added: the owner then appends that entry.
  template <class Matches>
  std::pair<std::uint32_t, bool> findOrAdd(std::uint64_t hash, std::uint32_t next,
                                           const Matches& matches) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t at = slotOf(hash);; at = (at + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[at];
      if (slot.placePlusOne == 0) {
        slot = {tag, next + 1};
        ++used_;
        return {next, true};
      }
      if (slot.tag == tag && matches(slot.placePlusOne - 1)) return {slot.placePlusOne - 1, false};
    }
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t placePlusOne = 0;  // 0: empty
  };

  static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  std::size_t slotOf(std::uint64_t hash) const { return firstSlotOf(tagOf(hash), shift_); }
  static std::size_t firstSlotOf(std::uint32_t tag, unsigned shift) {
    return static_cast<std::size_t>(tag >> shift);
  }

  // Twice the slots. The first slot of every tag is twice its old one or the next, so the
  // slots placed again in their order land in order too.
  void grow() {
    LargeArray<Slot> old(slots_.empty() ? kFirstSlots : slots_.size() * 2, Slot());
    old.swap(slots_);
    shift_ = old.empty() ? 32 - kFirstSlotsBits : shift_ - 1;
    for (const Slot& slot : old) {
      if (slot.placePlusOne == 0) continue;
      std::size_t at = firstSlotOf(slot.tag, shift_);
      while (slots_[at].placePlusOne != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }

  static constexpr unsigned kFirstSlotsBits = 10;
  static constexpr std::size_t kFirstSlots = std::size_t{1} << kFirstSlotsBits;
  LargeArray<Slot> slots_;
  std::size_t used_ = 0;
  unsigned shift_ = 32;
};

}  // namespace uptree::routes
