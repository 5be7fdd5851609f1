#include "routes/message_number.h"

#include <algorithm>
#include <charconv>

#include "bytes/byte_rules.h"

namespace uptree::routes {

namespace {

// A decimal number without leading zeros (which it would not give back), or 0 alone.
bool isPlainNumber(std::string_view word, std::size_t mostDigits) {
  if (word.empty() || word.size() > mostDigits || (word[0] == '0' && word.size() > 1)) return false;
  for (char c : word)
    if (!isDigit(c)) return false;
  return true;
}

}  // namespace

MessageNumbers::Word MessageNumbers::wordOf(std::string_view text) {
  if (!isPlainNumber(text, kMostDigits)) return {text, 0};
  Number value = 0;
  for (char c : text) value = value * 10 + static_cast<Number>(c - '0');
  return {text, value + 1};
}

// Once a route's number needed a text, its later words go there too.
void MessageNumbers::keepInText(Number& number, const Word& word) {
  if ((number & kInText) != 0) {
    texts_[(number & ~kInText) - 1] = word.text;
  } else {
    texts_.emplace_back(word.text);
    number = kInText | texts_.size();
  }
}

std::size_t MessageNumbers::maxLength(Number number) const {
  return (number & kInText) != 0 ? texts_[(number & ~kInText) - 1].size() : kMostPlainLength;
}

char* MessageNumbers::write(char* out, Number number) const {
  if ((number & kInText) == 0) return std::to_chars(out, out + kMostPlainLength, number - 1).ptr;
  const std::string& text = texts_[(number & ~kInText) - 1];
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace uptree::routes
