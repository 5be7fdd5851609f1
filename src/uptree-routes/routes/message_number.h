#pragma once

// The message number of a record as a route keeps it: a word of up to 9 decimal digits, the
// common form, in 32 bits; any other word in a text of the route's own, which a later word
// takes over. Memory stays one number a route, whatever the records hold.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace uptree::routes {

class MessageNumbers {
 public:
  using Number = std::uint32_t;

  // A record's word, read once for all the routes that keep it.
  struct Word {
    std::string_view text;
    Number plain;  // the number a plain word keeps, else 0
  };
  static Word wordOf(std::string_view text);

  // `word` kept in `number`, which held nothing yet (0) or an earlier word.
  void keep(Number& number, const Word& word) {
    if ((number & kInText) == 0 && word.plain != 0)
      number = word.plain;
    else
      keepInText(number, word);
  }
  // The longest text of a plain number: a count of records, or a plain word.
  static constexpr std::size_t kMostPlainLength = 20;
  // How long the word that `number` keeps may be, and the word written at `out`, which has
  // room for that: the end of what was written.
  std::size_t maxLength(Number number) const;
  char* write(char* out, Number number) const;

 private:
  static constexpr Number kInText = Number{1} << 31;  // the rest is the text's place plus one
  static constexpr std::size_t kMostDigits = 9;

  // A word that is no plain number, or any word of a number that has held one.
  void keepInText(Number& number, const Word& word);

  std::vector<std::string> texts_;
};

}  // namespace uptree::routes
