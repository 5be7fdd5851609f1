/*
 * Reads a file of known or unknown size into one large block, doubling it when the content
 * outgrows it, and returns either the bytes with their count or an error with no bytes.
 */
#include "io/whole_file.h"

#include <cstring>

#include "io/platform.h"

namespace uptree {

namespace {

constexpr std::size_t kMinimumBlock = 1 << 20;

// Closes the descriptor on every path out of readWholeFile.
struct OpenFile {
  int descriptor;
  ~OpenFile() {
    if (descriptor >= 0) platform::closeFile(descriptor);
  }
};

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
  OpenFile file{platform::openForReading(path, content.error)};
  if (file.descriptor < 0) return content;
  std::int64_t regularSize = platform::regularFileSize(file.descriptor);
  // The spare byte leaves room for the read that finds the end: a 100-byte file gets 101, so the
  // last read asks for 1 byte and gets 0 without growing.
  std::size_t capacity =
      regularSize >= 0 ? static_cast<std::size_t>(regularSize) + 1 : kMinimumBlock;
  content.bytes = newLargeBlock(capacity);
  for (;;) {
    // A full block grows first: a read of 0 bytes would pass for the end of the file.
    if (content.size == capacity) grow(content, capacity);
    std::int64_t got = platform::readSome(file.descriptor, content.bytes.get() + content.size,
                                          capacity - content.size, content.error);
    if (got == 0) return content;
    if (got < 0) {
      content.bytes.reset();
      content.size = 0;
      return content;
    }
    content.size += static_cast<std::size_t>(got);
  }
}

}  // namespace uptree
