#include "program/program_main.h"

#include <new>
#include <stdexcept>

#include "memory/out_of_memory.h"

namespace uptree::program {

namespace {

// The streams are flushed by the out-of-memory end while they live.
struct PendingStreams {
  PendingStreams(OutputStream& out, OutputStream& err) { endProcessWhenMemoryRunsOut(&out, &err); }
  ~PendingStreams() { endProcessWhenMemoryRunsOut(); }
  PendingStreams(const PendingStreams&) = delete;
  PendingStreams& operator=(const PendingStreams&) = delete;
};

}  // namespace

int runMain(int argc, const char* const* argv, Run run) {
  // A file the run opens must never take the number of a closed standard stream.
  fillClosedStandardDescriptors();
  // The output buffers are the first requests for memory.
  endProcessWhenMemoryRunsOut();
  OutputStream out(OutputStream::kStandardOutput);
  OutputStream err(OutputStream::kStandardError);
  const PendingStreams pending(out, err);
  try {
    return run(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    endProcessOutOfMemory();
  } catch (const std::length_error&) {
    endProcessOutOfMemory();
  }
}

}  // namespace uptree::program
