#pragma once

// The byte rules every program shares: which bytes are whitespace and digits, ASCII case, and
// how a byte that would not show plainly is written in a message (\xHH). Input is bytes, not
// characters of a locale, so none of these asks the C library.

#include <cstddef>
#include <string>
#include <string_view>

namespace uptree {

// Exactly the six bytes 0x09 to 0x0D and 0x20.
constexpr bool isWhitespace(char c) {
  return c == ' ' ||
         (static_cast<unsigned char>(c) >= 0x09 && static_cast<unsigned char>(c) <= 0x0D);
}

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when both hold the same bytes but for the case of ASCII letters.
constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// Appends `byte` as \xHH, two upper-case hex digits.
void appendHexEscape(std::string& text, char byte);

// Bytes of a file as a message quotes them: at most the first `most` (40 unless said), then
// "..." when there are more; printable ASCII (0x21-0x7E) as it is, but ' and \ and every other
// byte as \xHH.
inline constexpr std::size_t kMostQuotedBytes = 40;
std::string quotedBytes(std::string_view bytes, std::size_t most = kMostQuotedBytes);

}  // namespace uptree
