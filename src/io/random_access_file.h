#pragma once

// A file opened by name for reading at any offset: its size and reads of a range of bytes into
// the caller's buffer. Offsets are 64 bits wide on every platform. Bytes are read as they are
// (binary mode).

#include <cstddef>
#include <cstdint>
#include <string>

namespace uptree {

class RandomAccessFile {
 public:
  // Opens `name`; error() tells whether that worked. A folder may open and fail at its first
  // read (EISDIR).
  explicit RandomAccessFile(const std::string& name);
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;
  ~RandomAccessFile();

  // The system's error number of a failed open or read, or 0.
  int error() const { return error_; }
  bool isOpen() const { return error_ == 0; }
  std::uint64_t size() const { return size_; }

  // Reads up to `count` bytes from `offset` into `buffer` and returns how many it read: fewer
  // than `count` only at the end of the file or on a read error (error() then says which).
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t count);

 private:
  int file_ = -1;
  std::uint64_t size_ = 0;
  int error_ = 0;
};

}  // namespace uptree
