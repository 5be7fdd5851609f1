#pragma once

// The addresses of the latest path records, for leaving out links the tree would refuse. Once
// a record's links are in, every address of its path is in the tree: the first link hangs from
// the root and each next one from the downlink of the one before, so each is either added or
// finds its downlink there already. A later link down to one of those addresses is refused,
// and a path file, which refuses silently, need not ask the tree. Most records of a path file
// repeat the uplinks of the one before, so most of their links go no further than this table.

#include <cstddef>
#include <vector>

#include "address/address.h"

namespace uptree {

class RecentPathNodes {
 public:
  // The root is in the tree from the start: every slot holds it until a path address takes it.
  explicit RecentPathNodes(const Address& root) : slots_(kSlots, root) {}

  // True only for an address that a remembered path held (or the root).
  bool holds(const Address& address) const { return sameAddress(slots_[slotOf(address)], address); }
  // Takes the address's slot, in place of whichever address held it.
  void remember(const Address& address) { slots_[slotOf(address)] = address; }

 private:
  // 8 KiB: held in the fastest cache. The uplinks that records repeat are those of the records
  // just before.
  static constexpr std::size_t kSlots = 512;
  // Without a branch per field: in a file of scattered addresses, whether the zones of the two
  // agree is a guess the processor would often get wrong.
  static bool sameAddress(const Address& a, const Address& b) {
    return ((a.zone ^ b.zone) | (a.net ^ b.net) | (a.node ^ b.node) | (a.point ^ b.point)) == 0;
  }
  // One multiplication: the table is small, and a poor spread costs only a link sent on.
  static std::size_t slotOf(const Address& address) {
    auto mixed = (static_cast<std::uint32_t>(address.node) ^
                  static_cast<std::uint32_t>(address.point) << 10 ^
                  static_cast<std::uint32_t>(address.net) << 16 ^
                  static_cast<std::uint32_t>(address.zone) << 26) *
                 0x9E3779B1u;
    return mixed >> 23;
  }

  std::vector<Address> slots_;
};

}  // namespace uptree
