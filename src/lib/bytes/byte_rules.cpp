/*
 * Renders raw bytes as printable text for messages.
 */
#include "bytes/byte_rules.h"

namespace uptree {

namespace {

constexpr bool showsPlainly(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x21 && byte <= 0x7E && c != '\'' && c != '\\';
}

}  // namespace

void appendHexEscape(std::string& text, char byte) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  // Plain char may be signed, and a negative value would index outside the digits; 0xE9 gives
  // "\xE9".
  const auto code = static_cast<unsigned char>(byte);
  text += "\\x";
  text += kHexDigits[code >> 4];
  text += kHexDigits[code & 0xF];
}

std::string quotedBytes(std::string_view bytes, std::size_t most) {
  std::string text;
  for (char c : bytes.substr(0, most)) {
    if (showsPlainly(c))
      text += c;
    else
      appendHexEscape(text, c);
  }
  // `most` counts input bytes, so 40 escaped ones give 160 characters before the dots.
  if (bytes.size() > most) text += "...";
  return text;
}

}  // namespace uptree
