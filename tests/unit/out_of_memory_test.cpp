// Running out of memory, in a process of its own: the bytes still waiting in the error stream
// go out first, then the fixed line, and the process ends with status 255. The system refuses
// the block outright here, which every platform can be made to do without a memory limit.

#include <gtest/gtest.h>

#include <string>

#include "io/output_stream.h"
#include "memory/large_block.h"
#include "memory/out_of_memory.h"

namespace uptree {
namespace {

TEST(OutOfMemoryDeathTest, RefusedLargeBlockEndsWithPendingErrorsTheLineAndStatus) {
  auto requestTooMuch = [] {
    OutputStream err(OutputStream::kStandardError);
    endProcessWhenMemoryRunsOut(nullptr, &err);
    err.write("pending\n");
    allocateLargeBlock(std::size_t{1} << 62);
  };
  const std::string expected = "pending\nVirtual memory exceeded in `new'\n";
  EXPECT_EXIT(requestTooMuch(), ::testing::ExitedWithCode(kStatusOutOfMemory),
              ::testing::Matcher<const std::string&>(expected));
}

}  // namespace
}  // namespace uptree
