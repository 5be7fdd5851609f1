/*
 * Reads ranges of a file whose size is taken once, at opening, and bounds every later read.
 */
#include "io/random_access_file.h"

#include <cerrno>

#include "io/platform.h"

namespace uptree {

RandomAccessFile::RandomAccessFile(const std::string& name) {
  file_ = platform::openForReading(name, error_);
  if (file_ < 0) return;
  const std::int64_t size = platform::seekableSize(file_, error_);
  if (size >= 0) size_ = static_cast<std::uint64_t>(size);
}

RandomAccessFile::~RandomAccessFile() {
  if (file_ >= 0) platform::closeFile(file_);
}

std::size_t RandomAccessFile::readAt(std::uint64_t offset, char* buffer, std::size_t count) {
  // The first error sticks: every later call returns 0.
  if (error_ != 0 || offset >= size_) return 0;
  // Subtracting cannot wrap, as offset is below size_ here; with size 100, offset 90 and count 50,
  // count becomes 10.
  if (count > size_ - offset) count = static_cast<std::size_t>(size_ - offset);
  std::size_t taken = 0;
  while (taken < count) {
    const std::int64_t got =
        platform::readSomeAt(file_, offset + taken, buffer + taken, count - taken, error_);
    if (got < 0) return taken;
    // The file ends before the size it had when it was opened.
    if (got == 0) {
      // A read of 0 bytes sets no error itself, so EIO tells a shortened file from a normal end.
      error_ = EIO;
      return taken;
    }
    taken += static_cast<std::size_t>(got);
  }
  return taken;
}

}  // namespace uptree
