#pragma once

// A file opened by name for reading at any offset: its size and reads of a range of bytes into
// the caller's buffer. Offsets are 64 bits wide on every platform. Bytes are read as they are
// (binary mode). It opens as every input does (io/input_file.h), and only a regular file opens,
// or a pipe where the caller reads front to back and asks for that.

#include <cstddef>
#include <cstdint>
#include <string>

namespace uptree {

class RandomAccessFile {
 public:
  enum class Pipes { refused, readFrontToBack };

  // Opens `name`; error() tells whether that worked: EISDIR for a folder, ESPIPE for a pipe
  // that is refused or anything else that is not a regular file (kind() says which).
  explicit RandomAccessFile(const std::string& name, Pipes pipes = Pipes::refused);
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;
  ~RandomAccessFile();

  enum class Kind { missing, regular, pipe, other };
  Kind kind() const { return kind_; }

  // The system's error number of a failed open or read, or 0.
  int error() const { return error_; }
  bool isOpen() const { return error_ == 0; }
  // The size of a regular file; for a pipe, the largest offset there is.
  std::uint64_t size() const { return size_; }

  // Reads up to `count` bytes from `offset` into `buffer` and returns how many it read: fewer
  // than `count` only at the end of the file or on a read error (error() then says which).
  // A pipe is read at the offset where the last read ended, and nowhere else (ESPIPE).
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t count);

 private:
  std::size_t readPipeAt(std::uint64_t offset, char* buffer, std::size_t count);

  int descriptor_ = -1;
  Kind kind_ = Kind::missing;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;  // where a pipe's next read begins
  int error_ = 0;
};

}  // namespace uptree
