#include "io/out_of_memory.h"

#include <new>

#include "io/large_block.h"
#include "io/platform.h"

namespace uptree {

namespace {

struct MemoryExit {
  std::string_view line;
  int status = 1;
  OutputStream* pending = nullptr;
};
MemoryExit memoryExit;
thread_local bool shortageThrows = false;

// Released large blocks may hold the address space the request needs: the request is tried
// again once they are given back. Only the thread that writes the run's output keeps large
// blocks; a thread beside it throws.
void memoryRunsOut() {
  if (shortageThrows) throw std::bad_alloc();
  if (!releaseIdleLargeBlocks()) endProcessOutOfMemory();
}

}  // namespace

void endProcessWhenMemoryRunsOut(std::string_view line, int status, OutputStream* pending) {
  memoryExit = {line, status, pending};
  std::set_new_handler(memoryRunsOut);
}

MemoryShortageThrows::MemoryShortageThrows() : before_(shortageThrows) {
  shortageThrows = true;
}

MemoryShortageThrows::~MemoryShortageThrows() {
  shortageThrows = before_;
}

void endProcessOutOfMemory() {
  if (memoryExit.pending) memoryExit.pending->flush();
  int ignored = 0;
  platform::writeSome(OutputStream::kStandardError, memoryExit.line.data(), memoryExit.line.size(),
                      ignored);
  platform::exitNow(memoryExit.status);
}

}  // namespace uptree
