#include "io/line_reader.h"

#include <cstring>

#include "io/input_file.h"
#include "io/platform.h"

namespace uptree {

namespace {

constexpr std::size_t kFirstBufferSize = std::size_t(1) << 16;

// The first CR or LF in [from, end), or end. Two runs of memchr, the library's vectorised
// search, instead of a loop over the bytes: a line's CR comes right before its LF.
const char* lineEndFrom(const char* from, const char* end) {
  const void* lf = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
  const char* stop = lf ? static_cast<const char*>(lf) : end;
  const void* cr = std::memchr(from, '\r', static_cast<std::size_t>(stop - from));
  return cr ? static_cast<const char*>(cr) : stop;
}

}  // namespace

LineReader::LineReader(const std::string& path)
    : file_(openInput(path, error_)), ended_(file_ < 0), buffer_(kFirstBufferSize) {}

LineReader::~LineReader() {
  if (file_ >= 0) platform::closeFile(file_);
}

void LineReader::refill() {
  if (begin_ != 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::int64_t got =
      platform::readSome(file_, buffer_.data() + end_, buffer_.size() - end_, error_);
  if (got > 0) {
    end_ += static_cast<std::size_t>(got);
  } else {
    ended_ = true;
  }
}

std::string_view LineReader::take(std::size_t lineEnd, std::size_t endLength) {
  const std::string_view line(buffer_.data() + begin_, lineEnd - begin_);
  begin_ = lineEnd + endLength;
  scanned_ = begin_;
  ++lineNumber_;
  return line;
}

bool LineReader::next(std::string_view& line) {
  for (;;) {
    const char* bytes = buffer_.data();
    scanned_ = static_cast<std::size_t>(lineEndFrom(bytes + scanned_, bytes + end_) - bytes);
    const std::size_t at = scanned_;
    // A CR at the end of what was read may be the first half of a CR LF.
    const bool crLast = at + 1 == end_ && bytes[at] == '\r';
    if (at != end_ && (!crLast || ended_)) {
      const bool crLf = bytes[at] == '\r' && at + 1 != end_ && bytes[at + 1] == '\n';
      line = take(at, crLf ? 2 : 1);
      return true;
    }
    if (ended_) {
      if (error_ != 0 || begin_ == end_) return false;
      line = take(end_, 0);
      return true;
    }
    refill();
  }
}

}  // namespace uptree
