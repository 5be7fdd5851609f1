#pragma once

// Storage for large arrays and buffers. A block of 2 MiB or more gets a mapping of its own that
// asks for transparent huge pages: filling it then takes one page fault per 2 MiB instead of
// one per 4 KiB, which is a good part of the time a run over a large tree would take, and
// freeing it gives the memory back to the system at once.

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace uptree {

constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Like operator new, a failed mapping goes to the new handler, which ends the run.
inline void* mapLargeBlock(std::size_t bytes) {
  for (;;) {
    void* block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block != MAP_FAILED) {
#ifdef MADV_HUGEPAGE
      ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
      return block;
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

template <typename T>
struct LargeArrayAllocator {
  using value_type = T;

  LargeArrayAllocator() = default;
  template <typename U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

  T* allocate(std::size_t count) {
    std::size_t bytes = count * sizeof(T);
    if (bytes < kHugePageSize) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(mapLargeBlock(bytes));
  }
  void deallocate(T* block, std::size_t count) {
    std::size_t bytes = count * sizeof(T);
    if (bytes < kHugePageSize)
      ::operator delete(block);
    else
      ::munmap(block, bytes);
  }

  friend bool operator==(const LargeArrayAllocator&, const LargeArrayAllocator&) { return true; }
};

template <typename T>
using LargeArray = std::vector<T, LargeArrayAllocator<T>>;

// An uninitialised byte buffer in the same storage.
struct LargeBlockRelease {
  std::size_t size = 0;
  void operator()(char* block) const { LargeArrayAllocator<char>().deallocate(block, size); }
};
using LargeBlock = std::unique_ptr<char[], LargeBlockRelease>;

inline LargeBlock newLargeBlock(std::size_t size) {
  return LargeBlock(LargeArrayAllocator<char>().allocate(size), LargeBlockRelease{size});
}

}  // namespace uptree
