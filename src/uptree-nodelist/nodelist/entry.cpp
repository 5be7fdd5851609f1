#include "nodelist/entry.h"

#include <array>

#include "bytes/byte_rules.h"

namespace uptree::nodelist {

namespace {

constexpr std::size_t kEntryFields = 7;
constexpr std::int32_t kLargestNumber = 65535;

Keyword keywordOf(std::string_view word) {
  struct Spelling {
    std::string_view text;
    Keyword keyword;
  };
  static constexpr Spelling kSpellings[] = {
      {"", Keyword::node},     {"pvt", Keyword::node},  {"hold", Keyword::node},
      {"down", Keyword::node}, {"zone", Keyword::zone}, {"region", Keyword::region},
      {"host", Keyword::host}, {"hub", Keyword::hub},   {"point", Keyword::point},
      {"boss", Keyword::boss},
  };
  for (const Spelling& spelling : kSpellings) {
    if (equalIgnoringAsciiCase(word, spelling.text)) return spelling.keyword;
  }
  return Keyword::unknown;
}

// Splits the line at its commas into trimmed fields; the last of `fields` takes the rest of the
// line as it stands. Returns how many fields the line has, up to fields.size().
std::size_t splitFields(std::string_view line,
                        std::array<std::string_view, kEntryFields + 1>& fields) {
  std::size_t count = 0;
  while (count + 1 < fields.size()) {
    const std::size_t comma = line.find(',');
    fields[count++] = trimmed(line.substr(0, comma));
    if (comma == std::string_view::npos) return count;
    line.remove_prefix(comma + 1);
  }
  fields[count++] = line;
  return count;
}

}  // namespace

bool readNumber(std::string_view text, std::int32_t& number) {
  // Leading zeros leave the number as it is, however many there are.
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.empty() || text.size() > 5) return false;
  std::int32_t value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  if (value > kLargestNumber) return false;
  number = value;
  return true;
}

bool readNumbers(std::string_view text, std::string_view separators, std::int32_t* numbers) {
  for (const char separator : separators) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos || !readNumber(text.substr(0, at), *numbers++)) return false;
    text.remove_prefix(at + 1);
  }
  return readNumber(text, *numbers);
}

LineKind readLine(std::string_view line, Entry& entry, LineFault& fault) {
  const std::string_view content = trimmed(line);
  if (content.empty()) return LineKind::blank;
  if (content.front() == ';') return LineKind::comment;
  std::array<std::string_view, kEntryFields + 1> fields;
  const std::size_t count = splitFields(content, fields);
  entry = Entry{};
  entry.keyword = keywordOf(fields[0]);
  if (entry.keyword == Keyword::unknown) {
    fault = {Fault::unknownKeyword, fields[0]};
    return LineKind::damaged;
  }
  if (entry.keyword == Keyword::boss && count >= 2) {
    std::int32_t numbers[3];
    if (!readNumbers(fields[1], ":/", numbers)) {
      fault = {Fault::badBossAddress, fields[1]};
      return LineKind::damaged;
    }
    entry.boss = Address(numbers[0], numbers[1], numbers[2], 0);
    return LineKind::entry;
  }
  if (count < kEntryFields) {
    fault = {Fault::tooFewFields, {}};
    return LineKind::damaged;
  }
  if (!readNumber(fields[1], entry.number)) {
    fault = {Fault::badNumber, fields[1]};
    return LineKind::damaged;
  }
  entry.system = fields[2];
  entry.place = fields[3];
  entry.sysop = fields[4];
  if (count > kEntryFields) entry.flags = fields[kEntryFields];
  return LineKind::entry;
}

}  // namespace uptree::nodelist
