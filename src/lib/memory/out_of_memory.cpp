#include "memory/out_of_memory.h"

#include <new>
#include <string_view>

#include "io/system_memory.h"
#include "memory/large_block.h"

namespace uptree {

namespace {

constexpr std::string_view kOutOfMemoryLine = "Virtual memory exceeded in `new'\n";

struct PendingStreams {
  OutputStream* out = nullptr;
  OutputStream* err = nullptr;
};
PendingStreams pending;
thread_local bool shortageThrows = false;

// Released large blocks may hold the address space the request needs: the request is tried
// again once they are given back. Only the first thread keeps large blocks; a helper throws.
void memoryRunsOut() {
  if (shortageThrows) throw std::bad_alloc();
  if (!releaseIdleLargeBlocks()) endProcessOutOfMemory();
}

}  // namespace

void endProcessWhenMemoryRunsOut(OutputStream* out, OutputStream* err) {
  pending = {out, err};
  std::set_new_handler(memoryRunsOut);
}

MemoryShortageThrows::MemoryShortageThrows() : before_(shortageThrows) {
  shortageThrows = true;
}

MemoryShortageThrows::~MemoryShortageThrows() {
  shortageThrows = before_;
}

void endProcessOutOfMemory() {
  // Tied streams hold bytes in one of them at a time, so the order of the two is kept.
  if (pending.out) pending.out->flush();
  if (pending.err) pending.err->flush();
  platform::endProcessWithLine(kOutOfMemoryLine, kStatusOutOfMemory);
}

}  // namespace uptree
