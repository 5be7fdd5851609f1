#pragma once

// Buffered output to a file descriptor or, for tests, to a string. Bytes reach the system in
// large blocks, or line by line when the descriptor is a terminal. Two tied streams keep the
// order of their bytes: a stream flushes its partner before it takes bytes of its own.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace uptree {

// The first step of every program: a standard descriptor (0, 1 or 2) that was closed when the
// program started gets the null device, read-only, so that no file the program opens takes its
// number and a write to a closed standard output fails as it should.
void fillClosedStandardDescriptors();

class OutputStream {
 public:
  // Standard output and standard error.
  static constexpr int kStandardOutput = 1;
  static constexpr int kStandardError = 2;

  explicit OutputStream(int fd);
  // Collects everything written into `sink`, which is complete after flush().
  explicit OutputStream(std::string& sink);
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;
  ~OutputStream();

  void tie(OutputStream& partner) { partner_ = &partner; }

  void write(std::string_view bytes) {
    flushPartner();
    if (bytes.size() <= capacity_ - used_) {
      bytes.copy(buffer_.get() + used_, bytes.size());
      used_ += bytes.size();
    } else {
      writeSlow(bytes);
    }
  }
  // Writes what `format(char* out) -> char* end` writes, at most `maxSize` bytes: straight into
  // the buffer when it has room for them, else through a string of their own.
  template <typename Format>
  void writeFormatted(std::size_t maxSize, Format&& format) {
    if (maxSize <= capacity_) {
      commit(format(room(maxSize)));
    } else {
      std::string text(maxSize, '\0');
      text.resize(static_cast<std::size_t>(format(text.data()) - text.data()));
      write(text);
    }
  }
  // Ends a line; on a terminal the line goes out at once.
  void endLine() {
    write("\n");
    if (lineFlush_) flush();
  }
  void writeLine(std::string_view bytes) {
    write(bytes);
    endLine();
  }
  void flush();
  // Writes what the buffer holds and then `bytes`, straight from where they are.
  void writeThrough(std::string_view bytes) {
    flushPartner();
    flush();
    writeOut(bytes.data(), bytes.size());
  }
  // Keeps the order of the two tied streams' bytes: the partner's go out first. Called before
  // another thread writes to this stream, so that its writes find the partner empty and leave
  // it alone.
  void flushPartner() {
    if (partner_ && partner_->used_ != 0) partner_->flush();
  }
  // True when every line goes out as it ends (a terminal).
  bool writesEveryLine() const { return lineFlush_; }

  // The system's error number of the first failed write, or 0. A stream that has failed
  // drops everything written to it later.
  int error() const { return error_; }
  // True when the reader went away (a closed pipe): not an error for a filter.
  bool readerGone() const;

 private:
  // Room for `size` bytes, at most the buffer's size, to be written straight into the buffer
  // and taken with commit().
  char* room(std::size_t size) {
    flushPartner();
    if (size > capacity_ - used_) flush();
    return buffer_.get() + used_;
  }
  // Takes the bytes written since room() up to `end`.
  void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void writeSlow(std::string_view bytes);
  void writeOut(const char* bytes, std::size_t size);

  int fd_ = -1;
  std::string* sink_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  bool lineFlush_ = false;
  int error_ = 0;
  OutputStream* partner_ = nullptr;
};

}  // namespace uptree
