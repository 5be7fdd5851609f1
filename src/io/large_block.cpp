/*
 * Serves blocks below kHugePage from operator new and larger ones from a single cache of mapped
 * memory.
 */
#include "io/large_block.h"

#include <new>

#include "io/block_cache.h"
#include "io/platform.h"

namespace uptree {

namespace {
constinit BlockCache largeBlocks(platform::mapBlock, platform::unmapBlock);
}

void* allocateLargeBlock(std::size_t bytes) {
  if (bytes < BlockCache::kHugePage) return ::operator new(bytes);
  for (;;) {
    // Retries after each handler call, as operator new does, until memory is found or the handler
    // throws or exits.
    if (void* block = largeBlocks.allocate(bytes)) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// `bytes` must be the size allocated, since it alone decides where the block goes back.
void releaseLargeBlock(void* block, std::size_t bytes) {
  if (bytes < BlockCache::kHugePage)
    ::operator delete(block);
  else
    largeBlocks.release(block, bytes);
}

}  // namespace uptree
