#include "mail/record_writer.h"

#include <charconv>

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

constexpr std::string_view kSafePrefix = "AREA:";

bool continuesPath(char byte) {
  return isDigit(byte) || byte == '.' || byte == '/' || byte == ':';
}

bool standsAsItIs(std::string_view tag) {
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
    if (isWhitespace(byte) || byte == '\\')
      appendHexEscape(line, byte);
    else
      line += byte;
  }
}

void RecordWriter::take(const PathRecord& record) {
  line_.clear();
  appendSafeTag(line_, record.area);
  char number[24];
  const auto end = std::to_chars(number, number + sizeof number, record.number).ptr;
  line_ += ' ';
  line_.append(number, end);
  line_ += ' ';
  line_ += record.path;
  out_.writeLine(line_);
}

}  // namespace uptree::mail
