/*
 * Reads a regular file at any offset, and a pipe only at the offset already reached, through the
 * one call readAt(). The constructor settles kind_ and size_, which steer each read. When the data
 * ends early, size_ drops to that point, so later reads beyond it return 0 without asking the
 * system. Once error_ is set, every read returns 0.
 */
#include "io/random_access_file.h"

#include <cerrno>
#include <limits>

#include "io/input_file.h"
#include "io/platform.h"

namespace uptree {

namespace {

RandomAccessFile::Kind kindOf(platform::FileKind kind) {
  switch (kind) {
    case platform::FileKind::regular:
      return RandomAccessFile::Kind::regular;
    case platform::FileKind::pipe:
      return RandomAccessFile::Kind::pipe;
    case platform::FileKind::folder:
    case platform::FileKind::other:
      break;
  }
  return RandomAccessFile::Kind::other;
}

}  // namespace

RandomAccessFile::RandomAccessFile(const std::string& name, Pipes pipes) {
  descriptor_ = openInput(name, error_);
  if (descriptor_ < 0) return;
  const std::int64_t size = platform::regularFileSize(descriptor_);
  if (size >= 0) {
    kind_ = Kind::regular;
    size_ = static_cast<std::uint64_t>(size);
    return;
  }
  kind_ = kindOf(platform::kindOf(descriptor_));
  if (kind_ == Kind::pipe && pipes == Pipes::readFrontToBack) {
    // A pipe's length is unknown until it ends; the largest value lets offsets pass the check in
    // readAt().
    size_ = std::numeric_limits<std::uint64_t>::max();
  } else {
    error_ = ESPIPE;
  }
}

RandomAccessFile::~RandomAccessFile() {
  if (descriptor_ >= 0) platform::closeFile(descriptor_);
}

std::size_t RandomAccessFile::readAt(std::uint64_t offset, char* buffer, std::size_t count) {
  if (error_ != 0 || offset >= size_ || count == 0) return 0;
  if (kind_ == Kind::pipe) return readPipeAt(offset, buffer, count);
  // Subtracting cannot wrap, as offset is below size_ here: size 100, offset 90 and count 20 leave
  // 10.
  if (count > size_ - offset) count = static_cast<std::size_t>(size_ - offset);
  std::size_t taken = 0;
  while (taken < count) {
    const std::int64_t got =
        platform::readSomeAt(descriptor_, offset + taken, buffer + taken, count - taken, error_);
    if (got < 0) return taken;
    // The file shrank since it was opened: its end is where the reads end.
    if (got == 0) {
      size_ = offset + taken;
      return taken;
    }
    taken += static_cast<std::size_t>(got);
  }
  return taken;
}

std::size_t RandomAccessFile::readPipeAt(std::uint64_t offset, char* buffer, std::size_t count) {
  if (offset != position_) {
    error_ = ESPIPE;
    return 0;
  }
  std::size_t taken = 0;
  while (taken < count) {
    const std::int64_t got = platform::readSome(descriptor_, buffer + taken, count - taken, error_);
    if (got <= 0) {
      // Only a real end fixes the size: 20 bytes taken from position 100 make it 120. After a
      // failed read it stays as it was.
      if (got == 0) size_ = position_ + taken;
      break;
    }
    taken += static_cast<std::size_t>(got);
  }
  position_ += taken;
  return taken;
}

}  // namespace uptree
