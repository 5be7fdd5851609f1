/*
 * Makes byte streams over text in memory or over a whole file, and reads words from them.
 */
#include "io/byte_stream.h"

#include "io/whole_file.h"

namespace uptree {

// The text is not copied, so it must outlive the stream.
ByteStream ByteStream::overText(std::string_view text) {
  return ByteStream(text.data(), text.data() + text.size());
}

ByteStream ByteStream::overFile(const std::string& path, int& error) {
  WholeFile content = readWholeFile(path);
  error = content.error;
  if (error != 0) return ByteStream();
  const char* begin = content.bytes.get();
  ByteStream stream(begin, begin + content.size);
  // The stream takes over the block its pointers run through, which would otherwise go with
  // `content`.
  stream.storage_ = std::move(content.bytes);
  return stream;
}
bool ByteStream::readWord(std::string& word) {
  if (!skipWhitespace()) return false;
  const char* start = cur_;
  while (cur_ != end_ && !isWhitespace(*cur_)) ++cur_;
  word.assign(start, cur_);
  return true;
}

}  // namespace uptree
