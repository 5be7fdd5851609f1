#pragma once

// A text file read front to back, one line at a time, through one buffer that grows only to
// hold the longest line: memory is bounded by a line whatever the size of the file. Anything
// the system reads front to back serves, a pipe or a device as well as a regular file. It opens as
// every input does (io/input_file.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace uptree {

class LineReader {
 public:
  explicit LineReader(const std::string& path);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // The system's error number of a failed open or read, or 0.
  int error() const { return error_; }

  // The next line without its line end (LF, CR LF, or a CR alone), valid until the next call.
  // The last line needs no line end. False at the end of the file, and when a read fails
  // (error() then says why; the unfinished line it was reading is not handed on).
  bool next(std::string_view& line);
  // The number of the line that next() gave last, counted from 1.
  std::uint64_t lineNumber() const { return lineNumber_; }

 private:
  // Moves the bytes not yet taken to the front, grows the buffer when they fill it, and reads
  // more behind them; sets ended_ when none came.
  void refill();
  std::string_view take(std::size_t lineEnd, std::size_t endLength);

  int error_ = 0;  // before the descriptor, which sets it when it is made
  int file_ = -1;
  bool ended_ = false;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // the first byte not yet taken
  std::size_t scanned_ = 0;  // bytes before it hold no line end
  std::size_t end_ = 0;      // the end of the bytes read
  std::uint64_t lineNumber_ = 0;
};

}  // namespace uptree
