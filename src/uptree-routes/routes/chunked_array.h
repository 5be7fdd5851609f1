#pragma once

// An array that grows only at its end, in chunks of large blocks that never move: growing
// copies nothing, so a table of millions of entries never holds its old and new storage at
// once, and its memory stays within one chunk of what it holds.

#include <bit>
#include <cstddef>
#include <vector>

#include "memory/large_block.h"

namespace uptree::routes {

template <typename T>
class ChunkedArray {
 public:
  std::size_t size() const { return size_; }
  T& operator[](std::size_t at) { return chunks_[at >> kChunkBits][at & kInChunk]; }
  const T& operator[](std::size_t at) const { return chunks_[at >> kChunkBits][at & kInChunk]; }

  void push_back(const T& value) {
    if ((size_ & kInChunk) == 0) chunks_.emplace_back().reserve(kInChunk + 1);
    chunks_.back().push_back(value);
    ++size_;
  }

 private:
  // Chunks of 2 MiB or more: each on huge pages where the system has them.
  static constexpr std::size_t kChunkBits = std::bit_width((std::size_t{2} << 20) / sizeof(T) - 1);
  static constexpr std::size_t kInChunk = (std::size_t{1} << kChunkBits) - 1;

  std::vector<LargeArray<T>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace uptree::routes
