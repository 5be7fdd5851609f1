#include "tree/address_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "threads/in_two_parts.h"

namespace uptree {

namespace {

constexpr int kDigitBits = 11;
constexpr std::uint64_t kDigitMask = (1u << kDigitBits) - 1;

// How an address becomes one number of the same order: each field less the smallest value the field
// takes, in `bits[f]` bits, zone highest, and the id in the lowest `idBits`.
struct Packing {
  std::array<std::uint32_t, 4> low{};
  std::array<int, 4> bits{};
  int idBits = 0;

  int width() const { return idBits + bits[0] + bits[1] + bits[2] + bits[3]; }
};

std::array<std::uint32_t, 4> fields(const Address& address) {
  // Adding 2^31 turns the signed order into the unsigned order.
  auto biased = [](std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; };
  return {biased(address.zone), biased(address.net), biased(address.node), biased(address.point)};
}

Packing packingFor(const LargeArray<Address>& addresses, std::uint32_t first) {
  std::array<std::uint32_t, 4> low;
  low.fill(~0u);
  std::array<std::uint32_t, 4> high{};
  for (std::size_t id = first; id < addresses.size(); ++id) {
    std::array<std::uint32_t, 4> value = fields(addresses[id]);
    for (int f = 0; f < 4; ++f) {
      low[f] = std::min(low[f], value[f]);
      high[f] = std::max(high[f], value[f]);
    }
  }
  Packing packing;
  packing.low = low;
  for (int f = 0; f < 4; ++f) packing.bits[f] = std::bit_width(high[f] - low[f]);
  packing.idBits = std::bit_width(addresses.size() - 1);
  return packing;
}

std::uint64_t pack(const Packing& packing, const Address& address, std::uint32_t id) {
  std::array<std::uint32_t, 4> value = fields(address);
  std::uint64_t packed = 0;
  for (int f = 0; f < 4; ++f) packed = (packed << packing.bits[f]) | (value[f] - packing.low[f]);
  return (packed << packing.idBits) | id;
}

// Below this many values a sort takes less time than starting a thread.
constexpr std::size_t kValuesWorthAThread = std::size_t{1} << 16;

// Least significant digit first over the bits [fromBit, toBit); a digit that every value shares
// is passed over. The two halves of the values are counted and moved at once, each on a thread
// of its own, the second half's values behind the first's in every bucket, as one pass over all
// would place them.
void radixSort(LargeArray<std::uint64_t>& values, int fromBit, int toBit) {
  LargeArray<std::uint64_t> sorted(values.size());
  const std::array<std::size_t, 3> bounds = {0, values.size() / 2, values.size()};
  for (int shift = fromBit; shift < toBit; shift += kDigitBits) {
    std::array<std::array<std::size_t, kDigitMask + 1>, 2> start{};
    inTwoParts(values.size() >= kValuesWorthAThread, [&](int part) {
      for (std::size_t k = bounds[part]; k < bounds[part + 1]; ++k)
        ++start[part][(values[k] >> shift) & kDigitMask];
    });
    bool shared = false;
    std::size_t position = 0;
    for (std::size_t digit = 0; digit <= kDigitMask; ++digit) {
      shared = shared || start[0][digit] + start[1][digit] == values.size();
      position += std::exchange(start[0][digit], position);
      position += std::exchange(start[1][digit], position);
    }
    if (shared) continue;
    inTwoParts(values.size() >= kValuesWorthAThread, [&](int part) {
      for (std::size_t k = bounds[part]; k < bounds[part + 1]; ++k)
        sorted[start[part][(values[k] >> shift) & kDigitMask]++] = values[k];
    });
    values.swap(sorted);
  }
}

LargeArray<std::uint32_t> byRadix(const LargeArray<Address>& addresses, std::uint32_t first,
                                  const Packing& packing) {
  LargeArray<std::uint64_t> packed;
  packed.reserve(addresses.size() - first);
  for (std::uint32_t id = first; id < addresses.size(); ++id)
    packed.push_back(pack(packing, addresses[id], id));
  radixSort(packed, packing.idBits, packing.width());
  LargeArray<std::uint32_t> ids;
  ids.reserve(packed.size());
  const std::uint64_t idMask = (std::uint64_t{1} << packing.idBits) - 1;
  for (std::uint64_t value : packed) ids.push_back(static_cast<std::uint32_t>(value & idMask));
  return ids;
}

LargeArray<std::uint32_t> byComparison(const LargeArray<Address>& addresses, std::uint32_t first) {
  LargeArray<std::pair<Address, std::uint32_t>> entries;
  entries.reserve(addresses.size() - first);
  for (std::uint32_t id = first; id < addresses.size(); ++id)
    entries.emplace_back(addresses[id], id);
  std::sort(entries.begin(), entries.end());
  LargeArray<std::uint32_t> ids;
  ids.reserve(entries.size());
  for (const auto& entry : entries) ids.push_back(entry.second);
  return ids;
}

}  // namespace

LargeArray<std::uint32_t> inAddressOrder(const LargeArray<Address>& addresses,
                                         std::uint32_t first) {
  if (first >= addresses.size()) return {};
  Packing packing = packingFor(addresses, first);
  if (packing.width() <= 64) return byRadix(addresses, first, packing);
  return byComparison(addresses, first);
}

}  // namespace uptree
