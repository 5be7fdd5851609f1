#pragma once

// Storage for large arrays and buffers. A block of 2 MiB or more gets a mapping of its own,
// on huge pages where the system has them: filling it then takes one page fault per 2 MiB
// instead of one per 4 KiB, which is a good part of the time a run over a large tree would
// take. A released mapping is kept for later blocks to be carved from (see block_cache.h)
// until fresh memory has to be mapped or releaseIdleLargeBlocks() is called. Smaller blocks
// come from operator new. A failed request goes to the new handler, like operator new. Large
// blocks are made and released by one thread only, the one that writes the run's output: a
// thread that reads beside it takes its memory from operator new.

#include <cstddef>
#include <memory>
#include <vector>

namespace uptree {

void* allocateLargeBlock(std::size_t bytes);
void releaseLargeBlock(void* block, std::size_t bytes);
// Gives the memory of released blocks back to the system: for a run whose last large block is
// made, and for a request that failed. True when that freed address space.
bool releaseIdleLargeBlocks();

template <typename T>
struct LargeArrayAllocator {
  using value_type = T;

  LargeArrayAllocator() = default;
  template <typename U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

  T* allocate(std::size_t count) { return static_cast<T*>(allocateLargeBlock(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) { releaseLargeBlock(block, count * sizeof(T)); }

  friend bool operator==(const LargeArrayAllocator&, const LargeArrayAllocator&) { return true; }
};

template <typename T>
using LargeArray = std::vector<T, LargeArrayAllocator<T>>;

// An uninitialised byte buffer in the same storage.
struct LargeBlockRelease {
  std::size_t size = 0;
  void operator()(char* block) const { releaseLargeBlock(block, size); }
};
using LargeBlock = std::unique_ptr<char[], LargeBlockRelease>;

inline LargeBlock newLargeBlock(std::size_t size) {
  return LargeBlock(static_cast<char*>(allocateLargeBlock(size)), LargeBlockRelease{size});
}

}  // namespace uptree
