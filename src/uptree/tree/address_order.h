#pragma once

// Sorting nodes into address order: ascending zone, net, node, point, each signed.

#include <cstdint>

#include "address/address.h"
#include "memory/large_block.h"

namespace uptree {

// The ids first, first + 1, ... addresses.size() - 1, ordered by their addresses, which are
// distinct. Linear in the number of addresses when every address, taken relative to the smallest
// value of each field, fits in 64 bits together with its id (the usual case); O(n log n) otherwise.
LargeArray<std::uint32_t> inAddressOrder(const LargeArray<Address>& addresses, std::uint32_t first);

}  // namespace uptree
