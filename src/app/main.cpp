/*
 * Runs the program on the two standard output streams and ends it through one exit when memory
 * runs out.
 */
#include <unistd.h>

#include <new>
#include <stdexcept>

#include "app/run.h"

int main(int argc, char** argv) {
  // The output buffers are the first requests for memory.
  uptree::endRunWhenMemoryRunsOut();
  uptree::OutputStream out(STDOUT_FILENO);
  uptree::OutputStream err(STDERR_FILENO);
  // From here on, text pending in `err` is flushed before the memory message.
  uptree::endRunWhenMemoryRunsOut(&err);
  try {
    return uptree::runUptree(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    uptree::endRunOutOfMemory();
  } catch (const std::length_error&) {
    uptree::endRunOutOfMemory();
  }
}
