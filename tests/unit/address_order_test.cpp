// Sorting nodes into address order, by packed keys when they fit 64 bits and by comparison
// otherwise: both must give the signed zone, net, node, point order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>

#include "tree/address_order.h"

namespace uptree {
namespace {

// Distinct keys whose fields are drawn from [low, low + span).
LargeArray<Address> randomKeys(std::size_t count, std::int64_t low, std::uint64_t span,
                               std::uint32_t seed) {
  // The fixed seed gives the same keys on every run.
  std::mt19937_64 random(seed);
  auto field = [&] {
    // The sum is made in 64 bits: INT32_MIN plus a draw below 2^32 reaches at most INT32_MAX.
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(random() % span));
  };
  std::set<Address> seen;
  LargeArray<Address> keys;
  // Duplicates are drawn again, since equal keys would have no single right order. The loop needs
  // span^4 to be at least `count`: a span of 40 offers 2,560,000 keys.
  while (keys.size() < count) {
    Address key{field(), field(), field(), field()};
    if (seen.insert(key).second) keys.push_back(key);
  }
  return keys;
}

// The reference result: ids from `first` on, sorted by comparing their keys. `first` must not
// exceed the number of keys, or the subtraction wraps.
LargeArray<std::uint32_t> expectedOrder(const LargeArray<Address>& keys, std::uint32_t first) {
  LargeArray<std::uint32_t> ids(keys.size() - first);
  std::iota(ids.begin(), ids.end(), first);
  std::sort(ids.begin(), ids.end(),
            [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  return ids;
}

TEST(AddressOrder, MatchesTheSignedFieldOrder) {
  struct Case {
    const char* what;
    std::int64_t low;
    std::uint64_t span;
  };
  // With 5000 keys the ids need 13 bits, so four 12-bit fields make 48 + 13 = 61 bits and four
  // 14-bit ones 56 + 13 = 69.
  const Case cases[] = {
      {"small positive numbers (packed)", 0, 40},
      {"small numbers around zero (packed)", -20, 40},
      {"fields of 12 bits, 61 bits with the id (packed)", 0, 1u << 12},
      {"fields of 14 bits, 69 bits with the id (compared)", 0, 1u << 14},
      {"the whole signed range (compared)", INT32_MIN, std::uint64_t{1} << 32},
  };
  for (const Case& c : cases) {
    LargeArray<Address> keys = randomKeys(5000, c.low, c.span, 1);
    EXPECT_EQ(inAddressOrder(keys, 1), expectedOrder(keys, 1)) << c.what;
  }
}

// Enough keys that each pass counts and moves its two halves on two threads: equal digits
// from both halves must stay in the order of the keys (duplicates of a field are many here).
TEST(AddressOrder, LargeSortInTwoHalves) {
  LargeArray<Address> keys = randomKeys(200000, -3, 1u << 9, 2);
  EXPECT_EQ(inAddressOrder(keys, 1), expectedOrder(keys, 1));
}

TEST(AddressOrder, ExtremeValuesInOneField) {
  // Id 0 is left out. Signed order gives 7, 5, 2, 6, 3, 4, 1; comparing nodes as unsigned would
  // put -1 behind INT32_MAX.
  LargeArray<Address> keys = {{0, 0, 0, 0},         {1, 1, INT32_MAX, 0}, {1, 1, INT32_MIN, 0},
                              {1, 1, -1, 0},        {1, 1, 0, 0},         {1, 0, 5, 5},
                              {1, 1, INT32_MIN, 1}, {-1, 9, 9, 9}};
  EXPECT_EQ(inAddressOrder(keys, 1), expectedOrder(keys, 1));
}

TEST(AddressOrder, FewKeys) {
  LargeArray<Address> keys = {{1, 1, 1, 0}, {1, 1, 3, 0}, {1, 1, 2, 0}};
  EXPECT_EQ(inAddressOrder(keys, 1), (LargeArray<std::uint32_t>{2, 1}));
  EXPECT_EQ(inAddressOrder(keys, 0), (LargeArray<std::uint32_t>{0, 2, 1}));
  // Starting at the key count leaves no ids to sort.
  EXPECT_TRUE(inAddressOrder(keys, 3).empty());
  EXPECT_TRUE(inAddressOrder({{1, 1, 1, 0}}, 1).empty());
}

}  // namespace
}  // namespace uptree
