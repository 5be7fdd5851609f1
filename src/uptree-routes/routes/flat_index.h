#pragma once

// An open-addressing index over the entries of a vector its owner keeps and only appends to:
// each slot holds 32 bits of an entry's hash and the entry's place, so a probe looks at an
// entry only when those agree, and the index grows without moving the entries.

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
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t at = slotOf(hash);; at = (at + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[at];
      if (slot.placePlusOne == 0) return kNone;
      if (slot.tag == tag) return slot.placePlusOne - 1;
    }
  }

  // The place of the entry that `matches(place)` accepts among those of `hash`, or, when there
  // is none, `next`, added: the owner then appends that entry. `hashAt(place)` gives the hash
  // of an entry, for growing.
  template <class Matches, class HashAt>
  std::pair<std::uint32_t, bool> findOrAdd(std::uint64_t hash, std::uint32_t next,
                                           const Matches& matches, const HashAt& hashAt) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow(hashAt);
    const auto tag = static_cast<std::uint32_t>(hash);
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

  std::size_t slotOf(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash >> 32) & (slots_.size() - 1);
  }

  // Twice the slots, and every entry placed again in the order of the owner's vector, which
  // reads the entries front to back.
  template <class HashAt>
  void grow(const HashAt& hashAt) {
    slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, Slot());
    for (std::uint32_t place = 0; place < used_; ++place) {
      const std::uint64_t hash = hashAt(place);
      std::size_t at = slotOf(hash);
      while (slots_[at].placePlusOne != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = {static_cast<std::uint32_t>(hash), place + 1};
    }
  }

  LargeArray<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace uptree::routes
