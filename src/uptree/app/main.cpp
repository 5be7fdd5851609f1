/*
 * Prepares the process, makes both output streams and runs uptree, turning exhausted memory into
 * one common ending.
 */
#include <new>
#include <stdexcept>

#include "app/run.h"
#include "io/out_of_memory.h"

int main(int argc, char** argv) {
  uptree::fillClosedStandardDescriptors();
  // The output buffers are the first requests for memory.
  uptree::endRunWhenMemoryRunsOut();
  uptree::OutputStream out(uptree::OutputStream::kStandardOutput);
  uptree::OutputStream err(uptree::OutputStream::kStandardError);
  uptree::endRunWhenMemoryRunsOut(&err);
  try {
    return uptree::runUptree(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    uptree::endProcessOutOfMemory();
  } catch (const std::length_error&) {
    // A container asked to grow past its maximum size throws length_error instead of bad_alloc, so
    // it ends the same way.
    uptree::endProcessOutOfMemory();
  }
}
