#pragma once

// The input stream of uptree's file readers (link list, path file, info list) and of the
// address reader: the whole input held in memory, a failed state that sticks, one byte of
// put-back, and the reads of a character, a number and a word. Those readers ask it where
// whitespace and line ends stand and why a read failed; only the address reader's scan of the
// common forms reads the unread bytes itself (unreadBeforeStop()). The companions read their
// files otherwise, uptree-paths through random_access_file.h and uptree-nodelist through
// line_reader.h. Which bytes are whitespace is the rule of bytes/byte_rules.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bytes/byte_rules.h"
#include "memory/large_block.h"

namespace uptree {

// Why a stream failed: the input ended where a byte was due, or a digit was due where another
// byte stands.
enum class StreamFailure { none, endOfInput, notADigit };

class ByteStream {
 public:
  // A stream that has failed from the start: every read does nothing.
  ByteStream() = default;
  // A stream over a text the caller keeps alive while the stream is read.
  static ByteStream overText(std::string_view text);
  // A stream over the whole content of a file, read in large blocks. On failure the stream
  // is failed from the start and `error` holds the system's error number, else 0.
  static ByteStream overFile(const std::string& path, int& error);

  bool failed() const { return failed_; }
  StreamFailure failure() const { return failure_; }
  // For notADigit: where the digit was due, as an offset from the start of the input.
  std::size_t failedAt() const { return static_cast<std::size_t>(failedAt_ - begin_); }

  // Skips whitespace and tells whether a byte is left, which the next read will start from;
  // fails at the end of the input.
  bool skipToNext() { return skipWhitespace(); }
  // The number of bytes of the input.
  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  // Offset of the next byte to be read from the start of the input.
  std::size_t position() const { return static_cast<std::size_t>(cur_ - begin_); }
  // 1 + the number of line ends before `offset`: LF, CR LF, and a CR not followed by LF.
  std::size_t lineAt(std::size_t offset) const;
  // The bytes from `offset` up to the next whitespace or the end of the input.
  std::string_view itemAt(std::size_t offset) const;
  // Whether the byte at `offset` is the end-of-file mark (bytes/byte_rules.h).
  bool endOfFileMarkAt(std::size_t offset) const;

  // Skips whitespace and takes the next byte; fails at the end of the input.
  bool readChar(char& c) {
    if (!skipWhitespace()) return false;
    c = *cur_++;
    return true;
  }

  // Returns the byte just taken so that the next read sees it again.
  void putBack() {
    if (!failed_ && cur_ != begin_) --cur_;
  }

  // A decimal number with an optional sign (whitespace may follow the sign), wrapped modulo
  // 2^32 into the signed range. The byte behind the digits stays in the input.
  bool readNumber(std::int32_t& value) {
    if (!skipWhitespace()) return false;
    bool negative = false;
    if (*cur_ == '+' || *cur_ == '-') {
      negative = *cur_++ == '-';
      if (!skipWhitespace()) return false;
    }
    const char* next = cur_;
    if (!isDigit(*next)) return fail(StreamFailure::notADigit);
    std::uint32_t magnitude = 0;
    do {
      magnitude = magnitude * 10u + static_cast<std::uint32_t>(*next++ - '0');
    } while (next != end_ && isDigit(*next));
    cur_ = next;
    value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    return true;
  }

  // Skips whitespace and takes bytes up to the next whitespace or the end of the input.
  bool readWord(std::string& word);
  // The same without a copy: `word` shows the bytes in the input, which lives as long as the
  // stream.
  bool takeWord(std::string_view& word) {
    if (!skipWhitespace()) return false;
    const char* start = cur_;
    while (cur_ != end_ && !isWhitespace(*cur_)) ++cur_;
    word = std::string_view(start, static_cast<std::size_t>(cur_ - start));
    return true;
  }

  // Where a reader may scan the unread bytes by itself: the next byte to read, up to end(),
  // at which stands a byte that is neither whitespace, a digit nor one of ".:/", so that a
  // scan over those stops there without counting. Null when the stream has failed or holds a
  // text of the caller's, which has no such byte.
  const char* unreadBeforeStop() const { return failed_ || !storage_ ? nullptr : cur_; }
  const char* end() const { return end_; }
  // Moves on to `next`, a byte at or behind the next one and not behind the end.
  void skipTo(const char* next) { cur_ = next; }

  // Skips whitespace and tells whether a digit comes next, leaving it in the input; fails at
  // the end of the input.
  bool digitFollows() { return skipWhitespace() && isDigit(*cur_); }

 private:
  ByteStream(const char* begin, const char* end)
      : begin_(begin), cur_(begin), end_(end), failed_(false) {}

  bool fail(StreamFailure why) {
    failed_ = true;
    failure_ = why;
    failedAt_ = cur_;
    return false;
  }
  // Works on a local copy of the position, which the compiler can keep in a register.
  bool skipWhitespace() {
    if (failed_) return false;
    const char* next = cur_;
    while (next != end_ && isWhitespace(*next)) ++next;
    cur_ = next;
    return next != end_ || fail(StreamFailure::endOfInput);
  }

  LargeBlock storage_;
  const char* begin_ = nullptr;
  const char* cur_ = nullptr;
  const char* end_ = nullptr;
  bool failed_ = true;
  StreamFailure failure_ = StreamFailure::none;
  const char* failedAt_ = nullptr;
};

}  // namespace uptree
