/*
 * Turns one line into an Entry by trimming it, setting blank and comment lines aside, splitting it
 * at the commas and checking the fields from left to right until the first fault. A Boss line
 * takes a short path of its own, since it carries an address instead of the seven fields. The
 * texts in Entry and LineFault are views into the caller's line, which must outlive them.
 */
#include "nodelist/entry.h"

#include <array>

#include "address/address_reader.h"
#include "bytes/byte_rules.h"

namespace uptree::nodelist {

namespace {

// From the keyword to the speed; the field arrays have one place more, for the flags.
constexpr std::size_t kEntryFields = 7;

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
  // Leaves the last place free, so at most seven fields are cut off here. A line with fewer commas
  // returns from inside the loop.
  while (count + 1 < fields.size()) {
    const std::size_t comma = line.find(',');
    fields[count++] = trimmed(line.substr(0, comma));
    if (comma == std::string_view::npos) return count;
    line.remove_prefix(comma + 1);
  }
  // Reached only after seven commas, so "a,b,c,d,e,f,g,X,Y" gives eight fields, the last being
  // "X,Y".
  fields[count++] = line;
  return count;
}

}  // namespace

std::optional<Address> readZonedAddress(std::string_view text, PointPart point) {
  // Of the forms the reader takes, only zone:net/node[.point] holds a ':', and only a point a '.'.
  const bool zoned = text.find(':') != std::string_view::npos;
  const bool pointless = text.find('.') == std::string_view::npos;
  if (!zoned || (point == PointPart::refused && !pointless)) return std::nullopt;
  return readFidoAddress(text, Address());
}

std::optional<Address> readZoneAndNet(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<std::int32_t> zone = readFidoNumber(text.substr(0, colon));
  const std::optional<std::int32_t> net = readFidoNumber(text.substr(colon + 1));
  if (!zone || !net) return std::nullopt;
  // Node 0 is the coordinator's: "2:50" becomes 2:50/0.
  return Address(*zone, *net, 0, 0);
}

LineKind readLine(std::string_view line, Entry& entry, LineFault& fault) {
  const std::string_view content = trimmed(line);
  if (content.empty()) return LineKind::blank;
  if (content.front() == ';') return LineKind::comment;
  std::array<std::string_view, kEntryFields + 1> fields;
  const std::size_t count = splitFields(content, fields);
  // Clears what an earlier line left, so a damaged line hands back no old fields beside its
  // keyword.
  entry = Entry{};
  entry.keyword = keywordOf(fields[0]);
  if (entry.keyword == Keyword::unknown) {
    fault = {Fault::unknownKeyword, fields[0]};
    return LineKind::damaged;
  }
  // A Boss line without a second field falls through to the count below and is reported as having
  // too few fields. Fields behind the address are ignored.
  if (entry.keyword == Keyword::boss && count >= 2) {
    const std::optional<Address> boss = readZonedAddress(fields[1], PointPart::refused);
    if (!boss) {
      fault = {Fault::badBossAddress, fields[1]};
      return LineKind::damaged;
    }
    entry.boss = *boss;
    return LineKind::entry;
  }
  if (count < kEntryFields) {
    fault = {Fault::tooFewFields, {}};
    return LineKind::damaged;
  }
  const std::optional<std::int32_t> number = readFidoNumber(fields[1]);
  if (!number) {
    fault = {Fault::badNumber, fields[1]};
    return LineKind::damaged;
  }
  entry.number = *number;
  entry.system = fields[2];
  entry.place = fields[3];
  entry.sysop = fields[4];
  if (count > kEntryFields) entry.flags = fields[kEntryFields];
  return LineKind::entry;
}

}  // namespace uptree::nodelist
