#pragma once

// The end of a run that has run out of memory: a fixed line on standard error and a fixed
// exit status, whether the request failed in operator new, in a large block or was too large
// to be made at all.

#include <string_view>

#include "io/output_stream.h"

namespace uptree {

// Makes every failed request for memory end the process, unless giving back the memory of
// released large blocks lets it be tried again: `pending` (when set) is flushed, so that
// nothing written to it before is lost, then `line` goes to standard error and the process
// exits with `status`. `line` must outlive the process.
void endProcessWhenMemoryRunsOut(std::string_view line, int status, OutputStream* pending);

// Ends the process in that way, for a request reported by an exception (std::bad_alloc,
// std::length_error) instead of reaching the new handler.
[[noreturn]] void endProcessOutOfMemory();

// While one lives, a failed request on its thread throws std::bad_alloc instead of ending the
// process: for a thread beside the one that writes the run's output, which hands the failure
// on to that thread to end the run there.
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
