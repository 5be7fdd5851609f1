#include "nodelist/read_nodelist.h"

#include "bytes/byte_rules.h"
#include "io/line_reader.h"
#include "nodelist/entry.h"

namespace uptree::nodelist {

namespace {

void takeLine(std::string_view line, std::uint64_t number, Hierarchy& hierarchy,
              const std::string& file, Diagnostics& diagnostics) {
  Entry entry;
  LineFault fault{};
  switch (readLine(line, entry, fault)) {
    case LineKind::blank:
    case LineKind::comment:
      return;
    case LineKind::entry:
      hierarchy.take(entry, number);
      return;
    case LineKind::damaged:
      diagnostics.damage(file, number, fault.fault, fault.detail);
      hierarchy.passOver(entry.keyword, number);
      return;
  }
}

bool endsWithMark(std::string_view line) {
  const std::string_view content = trimmed(line);
  return !content.empty() && content.back() == kEndOfFileMark;
}

}  // namespace

void readNodelist(const std::string& file, Hierarchy& hierarchy, Diagnostics& diagnostics) {
  LineReader lines(file);
  if (lines.error() != 0) return diagnostics.cannotOpen(file, lines.error());
  hierarchy.startFile(file);
  // A line that ends with the mark waits: it is the file's last unless another line with
  // something on it follows.
  std::string waiting;
  std::uint64_t waitingNumber = 0;
  std::string_view line;
  while (lines.next(line)) {
    if (trimmed(line).empty()) continue;
    if (waitingNumber != 0) {
      takeLine(waiting, waitingNumber, hierarchy, file, diagnostics);
      waitingNumber = 0;
    }
    if (endsWithMark(line)) {
      waiting.assign(line);
      waitingNumber = lines.lineNumber();
      continue;
    }
    takeLine(line, lines.lineNumber(), hierarchy, file, diagnostics);
  }
  if (lines.error() != 0) {
    if (waitingNumber != 0) takeLine(waiting, waitingNumber, hierarchy, file, diagnostics);
    return diagnostics.readError(file, lines.lineNumber() + 1, lines.error());
  }
  if (waitingNumber != 0) {
    const std::string_view content = trimmed(waiting);
    takeLine(content.substr(0, content.size() - 1), waitingNumber, hierarchy, file, diagnostics);
  }
}

}  // namespace uptree::nodelist
