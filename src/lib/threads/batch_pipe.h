#pragma once

// Reading on a thread of its own: a reader parses its file into batches on a second thread
// while the calling thread adds the batches read before to the tree, in the order read. The
// two hand batches over through a few buffers that they use in turn, so that neither waits
// for the other while both have work. Where no thread can be started, or no second processor
// would run it, the caller reads and adds in turn, with the same outcome.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

#include "threads/helper_thread.h"

namespace uptree {

// What a reader fills: batch() is the batch to fill, send() hands it on and makes batch() an
// empty one. A Batch offers clear().
template <typename Batch>
class BatchSink {
 public:
  Batch& batch() { return *filling_; }
  void send() { filling_ = &handOn(*filling_); }

 protected:
  BatchSink() = default;
  ~BatchSink() = default;
  void fillFirst(Batch& first) { filling_ = &first; }
  // Takes the filled batch and returns an empty one to fill next.
  virtual Batch& handOn(Batch& filled) = 0;

 private:
  Batch* filling_ = nullptr;
};

namespace batch_pipe_detail {

// The buffers between the two threads: batch number n (counted from 0) is buffer n % kBuffers.
// Batches [taken, sent) wait for the adding side, batch `sent` is being filled. A side that
// waits is woken only once there is work for it: a reader that found every buffer full, once
// half of them are free again, so that the two do not wake each other at every batch.
template <typename Batch>
class Pipe final : public BatchSink<Batch> {
 public:
  Pipe() { this->fillFirst(buffers_[0]); }

  // The adding side: the next batch sent, or null once the reader has ended and every batch
  // it sent has been taken.
  Batch* receive() {
    std::unique_lock lock(mutex_);
    adderWaits_ = true;
    forAdder_.wait(lock, [&] { return sent_ > taken_ || ended_; });
    adderWaits_ = false;
    return sent_ > taken_ ? &buffers_[taken_ % kBuffers] : nullptr;
  }
  // The batch received is done with, and may be filled again.
  void release() {
    std::lock_guard lock(mutex_);
    ++taken_;
    if (readerWaits_ && readerMayGoOn()) forReader_.notify_one();
  }
  // The adding side stops early: the reader ends at its next send.
  void abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    forReader_.notify_one();
  }
  // The reading side has ended, by a failure too.
  void end() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    forAdder_.notify_one();
  }

 private:
  struct Abandoned {};
  // Enough that a ring of batches outgrows a processor's own cache (see link_batch.h).
  static constexpr std::size_t kBuffers = 16;

  bool readerMayGoOn() const { return sent_ - taken_ <= kBuffers / 2 || abandoned_; }

  Batch& handOn(Batch&) override {
    std::unique_lock lock(mutex_);
    ++sent_;
    if (adderWaits_) forAdder_.notify_one();
    if (sent_ - taken_ == kBuffers) {
      readerWaits_ = true;
      forReader_.wait(lock, [&] { return readerMayGoOn(); });
      readerWaits_ = false;
    }
    if (abandoned_) throw Abandoned{};
    Batch& next = buffers_[sent_ % kBuffers];
    lock.unlock();
    next.clear();
    return next;
  }

  std::array<Batch, kBuffers> buffers_;
  std::size_t sent_ = 0;
  std::size_t taken_ = 0;
  bool ended_ = false;
  bool abandoned_ = false;
  bool readerWaits_ = false;
  bool adderWaits_ = false;
  std::mutex mutex_;
  std::condition_variable forReader_;
  std::condition_variable forAdder_;
};

// Both sides on the calling thread: every batch is added as it is sent.
template <typename Batch>
class Direct final : public BatchSink<Batch> {
 public:
  explicit Direct(std::function<void(Batch&)> add) : add_(std::move(add)) {
    this->fillFirst(batch_);
  }

 private:
  Batch& handOn(Batch& filled) override {
    add_(filled);
    filled.clear();
    return filled;
  }

  Batch batch_;
  std::function<void(Batch&)> add_;
};

}  // namespace batch_pipe_detail

// Runs `read(BatchSink<Batch>&)` on a thread of its own and `add(Batch&)` on this one for every
// batch it sends, in the order sent. A failure that ends the reading (memory running out: a
// failed request throws there instead of ending the process) is thrown here, once every batch
// sent before it has been added.
template <typename Batch, typename Read, typename Add>
void readInBatches(Read&& read, Add&& add) {
  auto readHere = [&] {
    batch_pipe_detail::Direct<Batch> direct(add);
    read(static_cast<BatchSink<Batch>&>(direct));
  };
  batch_pipe_detail::Pipe<Batch> pipe;
  HelperThread reader([&] {
    struct EndPipe {
      batch_pipe_detail::Pipe<Batch>& pipe;
      ~EndPipe() { pipe.end(); }
    } endPipe{pipe};
    read(static_cast<BatchSink<Batch>&>(pipe));
  });
  if (!reader.started()) return readHere();
  try {
    while (Batch* batch = pipe.receive()) {
      add(*batch);
      pipe.release();
    }
  } catch (...) {
    // The reader ends at its next send, and leaving joins it.
    pipe.abandon();
    throw;
  }
  reader.join();
}

}  // namespace uptree
