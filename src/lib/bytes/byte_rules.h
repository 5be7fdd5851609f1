#pragma once

// The byte rules every program shares: which bytes are whitespace and digits, ASCII case,
// trimming, the DOS end-of-file mark, and how a byte that would not show plainly is written in
// a message (\xHH). Input is bytes, not characters of a locale, so none of these asks the C
// library.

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

// `text` without the bytes that `drops` takes at its two ends; by default whitespace.
constexpr std::string_view trimmed(std::string_view text, bool (*drops)(char) = isWhitespace) {
  while (!text.empty() && drops(text.front())) text.remove_prefix(1);
  while (!text.empty() && drops(text.back())) text.remove_suffix(1);
  return text;
}

// The mark that files written on DOS and OS/2 end with: 0x1A (Ctrl-Z), with nothing but
// whitespace behind it.
inline constexpr char kEndOfFileMark = '\x1A';

// Whether `rest`, the input from one byte on to its end, is the end-of-file mark.
constexpr bool isEndOfFileMark(std::string_view rest) {
  return !rest.empty() && rest.front() == kEndOfFileMark && trimmed(rest.substr(1)).empty();
}

// The value of a hex digit in either case, or -1 for any other byte.
constexpr int hexDigitValue(char c) {
  if (isDigit(c)) return c - '0';
  const char lower = lowerAscii(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Appends `byte` as \xHH, two upper-case hex digits.
void appendHexEscape(std::string& text, char byte);

// Bytes of a file as a message quotes them: at most the first `most` (40 unless said), then
// "..." when there are more; printable ASCII (0x21-0x7E) as it is, but ' and \ and every other
// byte as \xHH.
inline constexpr std::size_t kMostQuotedBytes = 40;
std::string quotedBytes(std::string_view bytes, std::size_t most = kMostQuotedBytes);

}  // namespace uptree
