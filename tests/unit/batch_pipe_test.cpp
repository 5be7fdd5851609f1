#include "threads/batch_pipe.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

#include "memory/large_block.h"
#include "memory/out_of_memory.h"
#include "threads/helper_thread.h"

namespace uptree {
namespace {

struct Numbers {
  std::vector<int> values;
  void clear() { values.clear(); }
};

// Sends `batches` batches of `perBatch` numbers counting up from 0.
auto countingReader(int batches, int perBatch) {
  return [=](BatchSink<Numbers>& out) {
    for (int next = 0, batch = 0; batch < batches; ++batch) {
      for (int k = 0; k < perBatch; ++k) out.batch().values.push_back(next++);
      out.send();
    }
  };
}

TEST(BatchPipe, EveryBatchArrivesOnceInTheOrderSent) {
  // Far more batches than buffers, some of them empty, so that both sides wait in turn.
  for (int perBatch : {0, 1, 7, 1000}) {
    SCOPED_TRACE(perBatch);
    std::vector<int> added;
    int batches = 0;
    readInBatches<Numbers>(countingReader(5000, perBatch), [&](Numbers& batch) {
      ++batches;
      added.insert(added.end(), batch.values.begin(), batch.values.end());
    });
    EXPECT_EQ(batches, 5000);
    ASSERT_EQ(added.size(), std::size_t{5000} * static_cast<std::size_t>(perBatch));
    for (std::size_t k = 0; k < added.size(); ++k) ASSERT_EQ(added[k], static_cast<int>(k));
  }
}

// A reader that fails hands its failure on after the batches it sent before.
TEST(BatchPipe, ReadersFailureFollowsItsBatches) {
  int added = 0;
  auto failingReader = [](BatchSink<Numbers>& out) {
    countingReader(100, 3)(out);
    throw std::runtime_error("read failed");
  };
  EXPECT_THROW(readInBatches<Numbers>(failingReader, [&](Numbers&) { ++added; }),
               std::runtime_error);
  EXPECT_EQ(added, 100);
}

// An adding side that fails stops the reader, which would otherwise wait for it for ever.
TEST(BatchPipe, AddersFailureStopsTheReader) {
  int added = 0;
  auto failingAdder = [&](Numbers&) {
    if (++added == 10) throw std::length_error("no room");
  };
  EXPECT_THROW(readInBatches<Numbers>(countingReader(100000, 1), failingAdder), std::length_error);
  EXPECT_EQ(added, 10);
}

// Memory that runs out on the reading thread reaches the caller as std::bad_alloc instead of
// ending the process from beside it. The system refuses the block outright, which every
// platform does without a memory limit.
TEST(BatchPipe, MemoryRunningOutOnTheReaderIsThrownHere) {
  if (!secondProcessorAvailable())
    GTEST_SKIP() << "one processor: the reader runs on this thread, where running out ends the run";
  endProcessWhenMemoryRunsOut();
  auto greedyReader = [](BatchSink<Numbers>& out) {
    out.batch().values.push_back(1);
    out.send();
    allocateLargeBlock(std::size_t{1} << 62);
  };
  int added = 0;
  EXPECT_THROW(readInBatches<Numbers>(greedyReader, [&](Numbers&) { ++added; }), std::bad_alloc);
  EXPECT_EQ(added, 1);
  std::set_new_handler(nullptr);
}

}  // namespace
}  // namespace uptree
