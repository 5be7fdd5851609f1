/*
 * Opens a stream over a text or a whole file and answers questions by offset, which leave the read
 * position alone and so still work once a read has failed. An offset must not exceed size().
 */
#include "reading/byte_stream.h"

#include "reading/whole_file.h"

namespace uptree {

ByteStream ByteStream::overText(std::string_view text) {
  return ByteStream(text.data(), text.data() + text.size());
}

ByteStream ByteStream::overFile(const std::string& path, int& error) {
  WholeFile content = readWholeFile(path);
  error = content.error;
  if (error != 0) return ByteStream();
  char* begin = content.bytes.get();
  constexpr char kStopByte = '\0';
  // Stands one byte behind the content, so the block needs room for it; end_ points at it, and
  // size() does not count it.
  begin[content.size] = kStopByte;
  ByteStream stream(begin, begin + content.size);
  stream.storage_ = std::move(content.bytes);
  return stream;
}
std::size_t ByteStream::lineAt(std::size_t offset) const {
  std::size_t line = 1;
  for (const char* at = begin_; at != begin_ + offset; ++at) {
    bool crBeforeLf = *at == '\r' && at + 1 != end_ && at[1] == '\n';
    if (*at == '\n' || (*at == '\r' && !crBeforeLf)) ++line;
  }
  return line;
}

std::string_view ByteStream::itemAt(std::size_t offset) const {
  const char* first = begin_ + offset;
  const char* last = first;
  while (last != end_ && !isWhitespace(*last)) ++last;
  return std::string_view(first, static_cast<std::size_t>(last - first));
}

bool ByteStream::endOfFileMarkAt(std::size_t offset) const {
  const char* at = begin_ + offset;
  return isEndOfFileMark(std::string_view(at, static_cast<std::size_t>(end_ - at)));
}

bool ByteStream::readWord(std::string& word) {
  std::string_view taken;
  // On failure `word` keeps its old content.
  if (!takeWord(taken)) return false;
  word.assign(taken);
  return true;
}

}  // namespace uptree
