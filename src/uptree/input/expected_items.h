#pragma once

// How large the tree of a file will grow, guessed from its first lines, so that the tree can
// take its room at once instead of growing step by step.

#include <cstddef>

#include "reading/byte_stream.h"

namespace uptree {

// The items a reader takes from the first lines of its file before it guesses.
constexpr std::size_t kItemsToEstimateFrom = 1024;

// The items of the whole file, when the rest of it is written like the `itemsRead` items that
// took the stream to where it is now, and an eighth more: the first lines may be a little
// longer than the rest, and room of the node arrays that is never used is never touched.
inline std::size_t expectedItems(const ByteStream& in, std::size_t itemsRead) {
  if (in.position() == 0) return itemsRead;
  auto items = static_cast<std::size_t>(static_cast<double>(in.size()) / in.position() * itemsRead);
  return items + items / 8;
}

}  // namespace uptree
