#include "routes/message_number.h"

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

// Once a route's number needed a text, its later words go there too.
void MessageNumbers::keep(Number& number, std::string_view word) {
  if ((number & kInText) != 0) {
    texts_[(number & ~kInText) - 1] = word;
  } else if (isPlainNumber(word, kMostDigits)) {
    Number value = 0;
    for (char c : word) value = value * 10 + static_cast<Number>(c - '0');
    number = value + 1;
  } else {
    texts_.emplace_back(word);
    number = kInText | texts_.size();
  }
}

void MessageNumbers::append(std::string& out, Number number) const {
  if ((number & kInText) != 0)
    out += texts_[(number & ~kInText) - 1];
  else
    out += std::to_string(number - 1);
}

}  // namespace uptree::routes
