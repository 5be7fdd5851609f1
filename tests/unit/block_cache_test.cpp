// The rules of the block cache, over a fake system that records what it is asked: where a
// request is carved from, when memory is mapped, unmapped and discarded, and that no byte is
// handed out twice. The cache never touches the memory, so the sizes here are small.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "memory/block_cache.h"

namespace uptree {
namespace {

constexpr std::size_t kKiB = 1024;
// Where a system puts a mapping: at the start of a page.
constexpr std::align_val_t kMappingAlignment{4096};

struct Range {
  std::uintptr_t begin;
  std::size_t size;
  std::uintptr_t end() const { return begin + size; }
  bool overlaps(const Range& other) const { return begin < other.end() && other.begin < end(); }
  bool holds(const Range& other) const { return begin <= other.begin && other.end() <= end(); }
};

Range rangeOf(const void* block, std::size_t size) {
  return {reinterpret_cast<std::uintptr_t>(block), size};
}

// What the cache asked of the system. A mapping is unmapped whole, with the size it was
// mapped with; a discarded range lies within a mapping.
struct FakeSystem {
  std::map<std::uintptr_t, std::size_t> mapped;
  std::vector<Range> maps, unmaps, discards;
  bool refuse = false;

  static FakeSystem* current;

  static void* map(std::size_t bytes) {
    if (current->refuse) return nullptr;
    void* block = ::operator new(bytes, kMappingAlignment);
    current->mapped[reinterpret_cast<std::uintptr_t>(block)] = bytes;
    current->maps.push_back(rangeOf(block, bytes));
    return block;
  }
  static void unmap(void* block, std::size_t bytes) {
    auto found = current->mapped.find(reinterpret_cast<std::uintptr_t>(block));
    ASSERT_NE(found, current->mapped.end()) << "not a mapping";
    EXPECT_EQ(found->second, bytes) << "a mapping unmapped in part";
    current->mapped.erase(found);
    current->unmaps.push_back(rangeOf(block, bytes));
    ::operator delete(block, kMappingAlignment);
  }
  static void discard(void* begin, std::size_t bytes) {
    const Range range = rangeOf(begin, bytes);
    EXPECT_TRUE(std::any_of(current->mapped.begin(), current->mapped.end(), [&](const auto& m) {
      return Range{m.first, m.second}.holds(range);
    })) << "discarded outside a mapping";
    current->discards.push_back(range);
  }
};
FakeSystem* FakeSystem::current = nullptr;

class BlockCacheTest : public ::testing::Test {
 protected:
  BlockCacheTest() { FakeSystem::current = &system; }
  ~BlockCacheTest() override {
    cache.releaseIdle();
    EXPECT_TRUE(system.mapped.empty()) << "mappings left behind";
    for (const auto& [begin, size] : system.mapped)
      ::operator delete(reinterpret_cast<void*>(begin), kMappingAlignment);
  }

  // A mapping of `bytes`, released at once: idle memory for the requests that follow.
  char* idleMapping(std::size_t bytes) {
    auto* block = static_cast<char*>(cache.allocate(bytes));
    cache.release(block, bytes);
    return block;
  }

  FakeSystem system;
  BlockCache cache{FakeSystem::map, FakeSystem::unmap, FakeSystem::discard};
};

TEST_F(BlockCacheTest, CarvesRequestsFromTheFrontOfAnIdlePieceAtCacheLines) {
  char* mapping = idleMapping(100 * kKiB);
  void* first = cache.allocate(10 * kKiB + 1);
  void* second = cache.allocate(20 * kKiB);
  void* third = cache.allocate(30 * kKiB);
  EXPECT_EQ(first, mapping);
  EXPECT_EQ(second, mapping + 10 * kKiB + BlockCache::kPieceAlignment);
  EXPECT_EQ(third, static_cast<char*>(second) + 20 * kKiB);
  EXPECT_EQ(system.maps.size(), 1u);
  cache.release(first, 10 * kKiB + 1);
  cache.release(second, 20 * kKiB);
  cache.release(third, 30 * kKiB);
}

TEST_F(BlockCacheTest, TakesTheSmallestIdlePieceThatHoldsTheRequest) {
  std::vector<std::pair<std::size_t, void*>> mappings;
  for (std::size_t bytes : {80 * kKiB, 40 * kKiB, 60 * kKiB})
    mappings.emplace_back(bytes, cache.allocate(bytes));
  for (auto [bytes, block] : mappings) cache.release(block, bytes);
  for (auto [request, expected] : {std::pair{50 * kKiB, 2}, {30 * kKiB, 1}, {70 * kKiB, 0}}) {
    void* block = cache.allocate(request);
    EXPECT_EQ(block, mappings[expected].second) << request;
    cache.release(block, request);
  }
  EXPECT_EQ(system.maps.size(), 3u);
}

// A released piece joins the idle pieces on either side, in whatever order they come back,
// so that the whole mapping holds a request its size again.
TEST_F(BlockCacheTest, ReleasedPiecesMergeWithTheirIdleNeighbours) {
  for (auto order : {std::vector{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}}) {
    SCOPED_TRACE(::testing::PrintToString(order));
    char* mapping = idleMapping(96 * kKiB);
    std::vector<void*> pieces;
    for (int k = 0; k < 3; ++k) pieces.push_back(cache.allocate(32 * kKiB));
    for (int k : order) cache.release(pieces[k], 32 * kKiB);
    void* whole = cache.allocate(96 * kKiB);
    EXPECT_EQ(whole, mapping);
    cache.release(whole, 96 * kKiB);
    EXPECT_TRUE(cache.releaseIdle());
    EXPECT_EQ(system.maps.size(), system.unmaps.size());
  }
}

// A request that no idle piece holds gives back what is idle before it maps fresh memory:
// mappings idle as a whole are unmapped, the idle rest of one in use keeps its addresses and
// only its pages go. releaseIdle() does the same, and says whether anything was unmapped.
TEST_F(BlockCacheTest, IdleMemoryIsGivenBackBeforeFreshMemoryIsMapped) {
  char* wholeIdle = idleMapping(40 * kKiB);
  char* partlyUsed = idleMapping(100 * kKiB);
  void* used = cache.allocate(60 * kKiB);
  ASSERT_EQ(used, partlyUsed);

  void* fresh = cache.allocate(200 * kKiB);
  ASSERT_EQ(system.maps.size(), 3u);
  EXPECT_EQ(system.maps.back().begin, reinterpret_cast<std::uintptr_t>(fresh));
  ASSERT_EQ(system.unmaps.size(), 1u);
  EXPECT_EQ(system.unmaps[0].begin, reinterpret_cast<std::uintptr_t>(wholeIdle));
  ASSERT_EQ(system.discards.size(), 1u);
  EXPECT_EQ(system.discards[0].begin, reinterpret_cast<std::uintptr_t>(partlyUsed + 60 * kKiB));
  EXPECT_EQ(system.discards[0].size, 40 * kKiB);

  // Discarded pieces are still there to carve from.
  void* carved = cache.allocate(30 * kKiB);
  EXPECT_EQ(carved, partlyUsed + 60 * kKiB);
  cache.release(carved, 30 * kKiB);

  EXPECT_FALSE(cache.releaseIdle()) << "only discarded";
  cache.release(used, 60 * kKiB);
  EXPECT_TRUE(cache.releaseIdle());
  EXPECT_FALSE(cache.releaseIdle()) << "nothing left";
  cache.release(fresh, 200 * kKiB);
}

TEST_F(BlockCacheTest, RefusedFreshMemoryIsANullBlockAfterIdleMemoryWentBack) {
  idleMapping(40 * kKiB);
  system.refuse = true;
  EXPECT_EQ(cache.allocate(50 * kKiB), nullptr);
  EXPECT_EQ(system.unmaps.size(), 1u);
}

// Many requests of every size taken and given back in a random order, more at once than the
// cache keeps pieces: no two blocks handed out share a byte, each starts on a cache line and
// lies within a mapping, nothing in use is discarded, and every mapping goes back whole.
TEST_F(BlockCacheTest, NoByteIsHandedOutTwice) {
  std::mt19937 random(7);
  std::vector<Range> live;
  auto isLive = [&](const Range& range) {
    return std::any_of(live.begin(), live.end(), [&](const Range& l) { return l.overlaps(range); });
  };
  auto isMapped = [&](const Range& range) {
    return std::any_of(system.mapped.begin(), system.mapped.end(), [&](const auto& m) {
      return Range{m.first, m.second}.holds(range);
    });
  };
  for (int step = 0; step < 4000; ++step) {
    const bool take = live.empty() || (live.size() < 2 * BlockCache::kCapacity && random() % 2);
    if (!take) {
      const std::size_t at = random() % live.size();
      cache.release(reinterpret_cast<void*>(live[at].begin), live[at].size);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
      continue;
    }
    const std::size_t discardsBefore = system.discards.size();
    const std::size_t bytes = 1 + random() % (64 * kKiB);
    const Range block = rangeOf(cache.allocate(bytes), bytes);
    ASSERT_NE(block.begin, 0u);
    EXPECT_EQ(block.begin % BlockCache::kPieceAlignment, 0u);
    ASSERT_TRUE(isMapped(block)) << step;
    ASSERT_FALSE(isLive(block)) << step;
    for (std::size_t k = discardsBefore; k < system.discards.size(); ++k)
      ASSERT_FALSE(isLive(system.discards[k])) << step;
    live.push_back(block);
  }
  for (const Range& block : live) cache.release(reinterpret_cast<void*>(block.begin), block.size);
  cache.releaseIdle();
  EXPECT_TRUE(system.mapped.empty());
  EXPECT_GT(system.maps.size(), BlockCache::kCapacity);
}

}  // namespace
}  // namespace uptree
