/*
 * Builds each record in a line buffer kept between calls, so its storage is reused, and hands over
 * the finished line.
 */
#include "mail/record_writer.h"

#include <charconv>

#include "mail/safe_tag.h"

namespace uptree::mail {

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
