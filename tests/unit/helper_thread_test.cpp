#include "threads/helper_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>

#include "memory/large_block.h"
#include "memory/out_of_memory.h"

namespace uptree {
namespace {

class HelperThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!secondProcessorAvailable())
      GTEST_SKIP() << "one processor: no helper is started, and the caller does the work";
  }
};

TEST_F(HelperThreadTest, JoinWaitsForTheWork) {
  std::atomic<int> done = 0;
  HelperThread helper([&] { done = 1; });
  ASSERT_TRUE(helper.started());
  helper.join();
  EXPECT_EQ(done, 1);
}

TEST_F(HelperThreadTest, WhatTheWorkThrowsIsThrownByJoin) {
  HelperThread helper([] { throw std::length_error("too long"); });
  EXPECT_THROW(helper.join(), std::length_error);
}

// On the helper a refused request throws, with the run's new handler in place, instead of
// ending the process from beside the thread that writes the run's output. The system refuses
// the block outright, which every platform does without a memory limit.
TEST_F(HelperThreadTest, MemoryRunningOutOnTheHelperIsThrownByJoin) {
  endProcessWhenMemoryRunsOut();
  HelperThread helper([] { allocateLargeBlock(std::size_t{1} << 62); });
  EXPECT_THROW(helper.join(), std::bad_alloc);
  std::set_new_handler(nullptr);
}

// A thread left by an exception of its own joins the helper as it goes; the helper's failure
// is dropped.
TEST_F(HelperThreadTest, LeavingWithoutJoinWaitsAndDropsTheFailure) {
  std::atomic<int> done = 0;
  {
    HelperThread helper([&] {
      done = 1;
      throw std::runtime_error("dropped");
    });
  }
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace uptree
