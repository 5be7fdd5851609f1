#include "nodelist/read_nodelist.h"

#include <vector>

#include "bytes/byte_rules.h"
#include "io/line_reader.h"
#include "nodelist/entry.h"

namespace uptree::nodelist {

namespace {

// A file whose first lines of this many, comments and blank lines not counted, hold no entry
// is not a nodelist.
constexpr std::size_t kLinesBeforeAnEntry = 10;

// A damaged line before the file's first entry, said once an entry shows that the file is a
// nodelist.
struct HeldLine {
  std::uint64_t number;
  Fault fault;
  std::string detail;
  Keyword keyword;
};

// The lines of one file handed to the hierarchy in their order.
class FileLines {
 public:
  FileLines(const std::string& file, Hierarchy& hierarchy, Diagnostics& diagnostics)
      : file_(file), hierarchy_(hierarchy), diagnostics_(diagnostics) {}

  // False once the file has shown that it is not a nodelist: the rest is passed over.
  bool take(std::string_view line, std::uint64_t number);
  // The file ended, or its reading failed: lines still held are said as they must be.
  void end(bool whole);

 private:
  void passOver(const HeldLine& line);
  void releaseHeld();

  const std::string& file_;
  Hierarchy& hierarchy_;
  Diagnostics& diagnostics_;
  std::vector<HeldLine> held_;
  bool isNodelist_ = false;
};

void FileLines::passOver(const HeldLine& line) {
  diagnostics_.damage(file_, line.number, line.fault, line.detail);
  hierarchy_.passOver(line.keyword, line.number);
}

void FileLines::releaseHeld() {
  for (const HeldLine& line : held_) passOver(line);
  held_.clear();
}

bool FileLines::take(std::string_view line, std::uint64_t number) {
  Entry entry;
  LineFault fault{};
  switch (readLine(line, entry, fault)) {
    case LineKind::blank:
    case LineKind::comment:
      return true;
    case LineKind::entry:
      isNodelist_ = true;
      releaseHeld();
      hierarchy_.take(entry, number);
      return true;
    case LineKind::damaged:
      break;
  }
  HeldLine damaged{number, fault.fault, std::string(fault.detail), entry.keyword};
  if (isNodelist_) {
    passOver(damaged);
    return true;
  }
  held_.push_back(std::move(damaged));
  if (held_.size() < kLinesBeforeAnEntry) return true;
  diagnostics_.notANodelist(file_, kLinesBeforeAnEntry);
  held_.clear();
  return false;
}

void FileLines::end(bool whole) {
  if (held_.empty()) return;
  // A read that failed may have cut off the entries: what was read is said line by line.
  if (!whole) return releaseHeld();
  diagnostics_.notANodelist(file_, kLinesBeforeAnEntry);
  held_.clear();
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
  FileLines taken(file, hierarchy, diagnostics);
  // A line that ends with the mark waits: it is the file's last unless another line with
  // something on it follows.
  std::string waiting;
  std::uint64_t waitingNumber = 0;
  std::string_view line;
  while (lines.next(line)) {
    if (trimmed(line).empty()) continue;
    if (waitingNumber != 0 && !taken.take(waiting, waitingNumber)) return;
    waitingNumber = 0;
    if (endsWithMark(line)) {
      waiting.assign(line);
      waitingNumber = lines.lineNumber();
      continue;
    }
    if (!taken.take(line, lines.lineNumber())) return;
  }
  if (lines.error() != 0) {
    if (waitingNumber != 0 && !taken.take(waiting, waitingNumber)) return;
    taken.end(false);
    return diagnostics.readError(file, lines.lineNumber() + 1, lines.error());
  }
  if (waitingNumber != 0) {
    const std::string_view content = trimmed(waiting);
    if (!taken.take(content.substr(0, content.size() - 1), waitingNumber)) return;
  }
  taken.end(true);
}

}  // namespace uptree::nodelist
