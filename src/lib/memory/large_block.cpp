/*
 * Sends requests below 2 MiB to operator new and the rest to one shared cache; release repeats the
 * size test, so it needs the size given at allocation.
 */
#include "memory/large_block.h"

#include <cstdint>
#include <new>

#include "io/system_memory.h"
#include "memory/block_cache.h"

namespace uptree {

namespace {

// The whole pages within [begin, begin + bytes).
void discardWholePages(void* begin, std::size_t bytes) {
  const std::uintptr_t page = platform::pageSize();
  // Rounds inwards to spare the bytes of neighbouring pieces: with 4096-byte pages, 5000 to 13000
  // becomes 8192 to 12288.
  const auto from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
  if (from < to) platform::discardPages(reinterpret_cast<void*>(from), to - from);
}

constinit BlockCache largeBlocks(platform::mapBlock, platform::unmapBlock, discardWholePages);

}  // namespace

void* allocateLargeBlock(std::size_t bytes) {
  if (bytes < BlockCache::kHugePage) return ::operator new(bytes);
  for (;;) {
    if (void* block = largeBlocks.allocate(bytes)) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    // A handler that returns has the request tried again; one that can free nothing must throw or
    // end the process.
    handler();
  }
}

void releaseLargeBlock(void* block, std::size_t bytes) {
  if (bytes < BlockCache::kHugePage)
    ::operator delete(block);
  else
    largeBlocks.release(block, bytes);
}

bool releaseIdleLargeBlocks() {
  return largeBlocks.releaseIdle();
}

}  // namespace uptree
