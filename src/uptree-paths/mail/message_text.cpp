#include "mail/message_text.h"

#include <algorithm>

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

constexpr char kKludge = '\x01';
constexpr char kSoftReturn = '\x8D';

bool isLineEnd(char byte) {
  return byte == '\r' || byte == '\n';
}
// The whitespace bytes that uptree reads, and the soft CR, which breaks words but ends no line.
bool separatesWords(char byte) {
  return isWhitespace(byte) || byte == kSoftReturn;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Appends the words of `text` to `path`, one space before each but the path's first.
void appendWords(std::string& path, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && separatesWords(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !separatesWords(text[end])) ++end;
    if (end > at) {
      if (!path.empty()) path += ' ';
      path.append(text, at, end - at);
    }
    at = end;
  }
}

}  // namespace

void MessageText::clear() {
  line_.clear();
  area_.clear();
  path_.clear();
  kind_ = LineKind::unknown;
  firstLine_ = true;
  hasArea_ = false;
}

void MessageText::feed(std::string_view piece) {
  while (!piece.empty()) {
    if (kind_ == LineKind::unknown) {
      if (isLineEnd(piece.front())) {
        endLine();
        piece.remove_prefix(1);
        continue;
      }
      // Only the first line and kludge lines can matter; the others are passed over unread.
      kind_ = firstLine_ || piece.front() == kKludge ? LineKind::kept : LineKind::skipped;
    }
    const auto end = std::find_if(piece.begin(), piece.end(), isLineEnd);
    const std::size_t length = static_cast<std::size_t>(end - piece.begin());
    if (kind_ == LineKind::kept) line_.append(piece.substr(0, length));
    piece.remove_prefix(length);
    if (!piece.empty()) {
      endLine();
      piece.remove_prefix(1);
    }
  }
}

void MessageText::finish() {
  if (kind_ != LineKind::unknown) endLine();
}

void MessageText::addPathLine(std::string_view value) {
  appendWords(path_, value);
}

void MessageText::endLine() {
  std::string_view line = line_;
  if (firstLine_) {
    std::string_view areaLine = startsWith(line, "\x01") ? line.substr(1) : line;
    if (startsWith(areaLine, "AREA:")) {
      area_ = trimmed(areaLine.substr(5), separatesWords);
      hasArea_ = true;
    }
  }
  if (startsWith(line, "\x01PATH:")) appendWords(path_, line.substr(6));
  line_.clear();
  kind_ = LineKind::unknown;
  firstLine_ = false;
}

}  // namespace uptree::mail
