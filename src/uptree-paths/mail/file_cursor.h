#pragma once

// Reads a file front to back through one buffer of fixed size: fixed-size fields, and runs of
// bytes up to a stop byte handed on piece by piece, so a text of any length needs no memory of
// its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "io/random_access_file.h"

namespace uptree::mail {

class FileCursor {
 public:
  explicit FileCursor(RandomAccessFile& file, std::uint64_t offset = 0)
      : file_(file), buffer_(new char[kBufferSize]), bufferOffset_(offset) {}
  // Reads on behind `front`, the first bytes of the file, read already (a pipe cannot give
  // them again).
  FileCursor(RandomAccessFile& file, std::string_view front);

  std::uint64_t offset() const { return bufferOffset_ + begin_; }
  // True when the end of the file was met because a read failed rather than because the file
  // ended; file().error() says why.
  bool readFailed() const { return file_.error() != 0; }
  RandomAccessFile& file() const { return file_; }

  // The next `count` bytes (at most kBufferSize), valid until the next call; empty when the
  // file ends first, and then nothing is taken.
  std::string_view take(std::size_t count);

  // Takes the bytes up to and with the next `stop` byte when it comes within `most` bytes;
  // false, with nothing taken, when the file ends or `most` bytes go by first (readFailed()
  // tells a failed read).
  bool skipPast(char stop, std::size_t most);

  // Hands the bytes before the next `stop` byte to `piece` in one or more runs and takes the
  // stop byte too. False when the file ends first (everything up to its end was handed on).
  template <class Piece>
  bool takeUntil(char stop, Piece&& piece) {
    for (;;) {
      if (begin_ == end_ && !refill()) return false;
      const std::string_view ahead(buffer_.get() + begin_, end_ - begin_);
      const std::size_t found = ahead.find(stop);
      piece(ahead.substr(0, found));
      if (found != std::string_view::npos) {
        begin_ += found + 1;
        return true;
      }
      begin_ = end_;
    }
  }

  static constexpr std::size_t kBufferSize = std::size_t(1) << 16;

 private:
  // Keeps the bytes not yet taken and reads more behind them; false when none came.
  bool refill();

  RandomAccessFile& file_;
  std::unique_ptr<char[]> buffer_;
  std::uint64_t bufferOffset_;  // the file offset of buffer_[0]
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace uptree::mail
