#include <new>
#include <stdexcept>

#include "io/out_of_memory.h"
#include "routes/diagnostics.h"
#include "routes/routes_run.h"

int main(int argc, char** argv) {
  using namespace uptree;
  // The output buffers are the first requests for memory.
  endProcessWhenMemoryRunsOut(routes::kOutOfMemoryLine, routes::kStatusOutOfMemory, nullptr);
  OutputStream out(OutputStream::kStandardOutput);
  OutputStream err(OutputStream::kStandardError);
  endProcessWhenMemoryRunsOut(routes::kOutOfMemoryLine, routes::kStatusOutOfMemory, &err);
  try {
    return routes::runUptreeRoutes(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
    endProcessOutOfMemory();
  } catch (const std::length_error&) {
    endProcessOutOfMemory();
  }
}
