#pragma once

// The one end of a run that has run out of memory, for every program: the line "Virtual memory
// exceeded in `new'" on standard error and status 255, whether the request failed in operator
// new, in a large block or was too large to be made at all. Only the program's first thread
// ends the run; on a helper thread a failed request throws std::bad_alloc, which the helper's
// join hands to that thread (threads/helper_thread.h).

#include "io/output_stream.h"

namespace uptree {

constexpr int kStatusOutOfMemory = 255;

// Makes every failed request for memory end the process, unless giving back the memory of
// released large blocks lets it be tried again. The streams set are flushed first, so that
// nothing written to them before is lost: call it with none before anything asks for memory,
// and again with both once they exist (see program/program_main.h).
void endProcessWhenMemoryRunsOut(OutputStream* out = nullptr, OutputStream* err = nullptr);

// Ends the process in that way, for a request reported by an exception (std::bad_alloc,
// std::length_error) instead of reaching the new handler.
[[noreturn]] void endProcessOutOfMemory();

// While one lives, a failed request on its thread throws std::bad_alloc instead of ending the
// process: for a helper thread, which hands the failure on to the thread that ends the run.
class MemoryShortageThrows {
 public:
  MemoryShortageThrows();
  ~MemoryShortageThrows();
  MemoryShortageThrows(const MemoryShortageThrows&) = delete;
  MemoryShortageThrows& operator=(const MemoryShortageThrows&) = delete;

 private:
  bool before_;
};

}  // namespace uptree
