/*
 * Serves blocks from operator new or from mappings of their own, chosen by size alone, so a
 * release must pass the size that was allocated.
 */
#include "io/large_block.h"

#include <new>

#include "io/platform.h"

namespace uptree {

namespace {
constexpr std::size_t kOwnMappingSize = std::size_t{2} << 20;
}

void* allocateLargeBlock(std::size_t bytes) {
  if (bytes < kOwnMappingSize) return ::operator new(bytes);
  // The handler may free memory, so the mapping is tried again after it returns.
  for (;;) {
    if (void* block = platform::mapBlock(bytes)) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void releaseLargeBlock(void* block, std::size_t bytes) {
  if (bytes < kOwnMappingSize)
    ::operator delete(block);
  else
    platform::unmapBlock(block, bytes);
}

}  // namespace uptree
