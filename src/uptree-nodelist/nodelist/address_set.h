#pragma once

// A set of nodelist addresses, the entries of the part written so far: one flat table of
// addresses packed into 64 bits (a nodelist's numbers are 16 bits each), found by open
// addressing. A node-based hash set cost a memory request and a cache miss or two per entry,
// half the time of a whole nodelist (bench/README.md).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "address/address.h"

namespace uptree::nodelist {

class AddressSet {
 public:
  AddressSet();

  // Adds an address whose four numbers are 0 to 65535; false when it was there already.
  bool insert(const Address& address);
  bool contains(const Address& address) const;

 private:
  // The one key that marks a free slot stands for 65535:65535/65535.65535, held apart.
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};

  static std::uint64_t keyOf(const Address& address);
  // The slot that holds `key`, or the free slot where it belongs.
  std::size_t slotOf(std::uint64_t key) const;
  void grow();

  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
  bool holdsFreeKey_ = false;
};

}  // namespace uptree::nodelist
