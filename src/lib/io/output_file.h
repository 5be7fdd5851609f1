#pragma once

// A file created, or emptied, for writing, open while the object lives. An OutputStream over
// its descriptor writes to it; the stream must go, or be flushed, before the file does.

#include <string>

namespace uptree {

class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // The system's error number when the file could not be created, else 0.
  int error() const { return error_; }
  int descriptor() const { return descriptor_; }

 private:
  int error_ = 0;  // before the descriptor, which sets it when it is made
  int descriptor_ = -1;
};

}  // namespace uptree
