/*
 * Ends the process with a prepared line and status when an allocation fails, unless the calling
 * thread has asked for std::bad_alloc instead.
 */
#include "io/out_of_memory.h"

#include <new>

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

void memoryRanOut() {
  if (shortageThrows) throw std::bad_alloc();
  endProcessOutOfMemory();
}

}  // namespace

void endProcessWhenMemoryRunsOut(std::string_view line, int status, OutputStream* pending) {
  // Only a view and a pointer are kept, so the line's text and `pending` must outlive every later
  // allocation.
  memoryExit = {line, status, pending};
  std::set_new_handler(memoryRanOut);
}

MemoryShortageThrows::MemoryShortageThrows() : before_(shortageThrows) {
  shortageThrows = true;
}

MemoryShortageThrows::~MemoryShortageThrows() {
  // Restoring the earlier value, not false, lets these objects nest.
  shortageThrows = before_;
}

void endProcessOutOfMemory() {
  // exitNow flushes nothing, so pending output has to go out first.
  if (memoryExit.pending) memoryExit.pending->flush();
  int ignored = 0;
  platform::writeSome(OutputStream::kStandardError, memoryExit.line.data(), memoryExit.line.size(),
                      ignored);
  platform::exitNow(memoryExit.status);
}

}  // namespace uptree
