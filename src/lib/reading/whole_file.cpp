/*
 * Reads a file to its end into one block, each read landing directly behind the bytes already
 * there.
 */
#include "reading/whole_file.h"

#include <cstring>

#include "io/sequential_file.h"

namespace uptree {

namespace {

constexpr std::size_t kMinimumBlock = 1 << 20;

void grow(WholeFile& content, std::size_t& capacity) {
  std::size_t grown = capacity * 2;
  LargeBlock larger = newLargeBlock(grown);
  std::memcpy(larger.get(), content.bytes.get(), content.size);
  content.bytes = std::move(larger);
  capacity = grown;
}

}  // namespace

WholeFile readWholeFile(const std::string& path) {
  WholeFile content;
  SequentialFile file(path);
  content.error = file.error();
  if (!file.isOpen()) return content;
  std::int64_t regularSize = file.regularSize();
  // The extra byte leaves room for the read that finds the end: 100 bytes get a capacity of 101,
  // so an unchanged file never needs grow().
  std::size_t capacity =
      regularSize >= 0 ? static_cast<std::size_t>(regularSize) + 1 : kMinimumBlock;
  content.bytes = newLargeBlock(capacity);
  for (;;) {
    // Growing before the read keeps the requested count above zero, so 0 means the end, and size
    // is below capacity there.
    if (content.size == capacity) grow(content, capacity);
    std::int64_t got = file.readSome(content.bytes.get() + content.size, capacity - content.size);
    if (got == 0) return content;
    if (got < 0) {
      content.error = file.error();
      content.bytes.reset();
      content.size = 0;
      return content;
    }
    content.size += static_cast<std::size_t>(got);
  }
}

}  // namespace uptree
