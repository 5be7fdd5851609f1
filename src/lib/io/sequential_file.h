#pragma once

// A file opened by name and read front to back, in binary mode: a regular file, a pipe or a
// device alike.

#include <cstddef>
#include <cstdint>
#include <string>

namespace uptree {

class SequentialFile {
 public:
  explicit SequentialFile(const std::string& path);
  SequentialFile(const SequentialFile&) = delete;
  SequentialFile& operator=(const SequentialFile&) = delete;
  ~SequentialFile();

  // The system's error number of a failed open or read, or 0.
  int error() const { return error_; }
  bool isOpen() const { return descriptor_ >= 0; }
  // The size of a regular file, or -1 when the file is anything else (a pipe, a device).
  std::int64_t regularSize() const;
  // Reads at most `size` bytes: the count read, 0 at the end of the file, or -1 with error()
  // set.
  std::int64_t readSome(char* into, std::size_t size);

 private:
  int error_ = 0;  // before the descriptor, which sets it when it is made
  int descriptor_ = -1;
};

}  // namespace uptree
