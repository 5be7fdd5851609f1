/*
 * Writes area tags so that a record stays readable, and turns the safe form back into the tag.
 */
#include "mail/safe_tag.h"

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

constexpr std::string_view kSafePrefix = "AREA:";

bool continuesPath(char byte) {
  return isDigit(byte) || byte == '.' || byte == '/' || byte == ':';
}

bool standsAsItIs(std::string_view tag) {
  // A tag already beginning with the prefix needs the safe form too, or decoding would strip part
  // of it.
  if (tag.size() < 2 || continuesPath(tag.front()) || tag.starts_with(kSafePrefix)) return false;
  for (char byte : tag) {
    if (isWhitespace(byte)) return false;
  }
  return true;
}

}  // namespace

void appendSafeTag(std::string& line, std::string_view tag) {
  if (standsAsItIs(tag)) {
    line += tag;
    return;
  }
  line += kSafePrefix;
  for (char byte : tag) {
    // The backslash is escaped as well, so a tag holding the text \x20 stays distinct from one
    // holding a space.
    if (isWhitespace(byte) || byte == '\\')
      appendHexEscape(line, byte);
    else
      line += byte;
  }
}

std::optional<std::string> tagOfSafeForm(std::string_view word) {
  if (!word.starts_with(kSafePrefix)) return std::nullopt;
  word.remove_prefix(kSafePrefix.size());
  std::string tag;
  for (std::size_t at = 0; at < word.size(); ++at) {
    // For \x41 the byte is 4 * 16 + 1 = 65; an incomplete escape is kept literally.
    if (word[at] == '\\' && at + 3 < word.size() && word[at + 1] == 'x' &&
        hexDigitValue(word[at + 2]) >= 0 && hexDigitValue(word[at + 3]) >= 0) {
      tag += char(hexDigitValue(word[at + 2]) * 16 + hexDigitValue(word[at + 3]));
      at += 3;
    } else {
      tag += word[at];
    }
  }
  return tag;
}

}  // namespace uptree::mail
