#pragma once

// A file written whole or not at all. Its bytes go into a new file beside it, which commit()
// renames over it, so a run that ends before that, or cannot write everything, leaves the file
// that was there as it was. A symbolic link stays: the file it leads to is the one replaced. A
// target that cannot be replaced so (a device, a pipe) is written directly. An OutputStream
// over the descriptor writes the bytes; it must be flushed before commit().

#include <string>

namespace uptree {

// True when both names reach one file, whatever their spelling: a link to it, another path or
// a hard link (the same device and file number, on Windows the same volume and file index).
bool isSameFile(const std::string& one, const std::string& other);

class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Without commit(), the new file goes again.
  ~OutputFile();

  // The system's error number when the file could not be created or put in place, else 0.
  int error() const { return error_; }
  int descriptor() const { return descriptor_; }

  // Closes the file and puts it in the target's place; false, with error() set, when that fails.
  bool commit();

 private:
  void close();

  std::string target_;
  std::string beside_;  // the new file, empty when the target is written directly
  int error_ = 0;
  int descriptor_ = -1;
};

}  // namespace uptree
