#pragma once

// A FILE argument read the way uptree-paths reads it, with what it writes kept: the records as
// the output carries them and the lines on standard error.

#include <string>
#include <vector>

namespace uptree::testing {

struct MailCapture {
  std::string records;      // the lines of standard output
  std::string diagnostics;  // the lines of standard error
  bool faulty = false;      // a line about a file was written: the run would end with status 1
};

// Reads `name` (a file, a folder or a base) with the format reader that recognises it; an
// empty `area` keeps every area, as without -A.
MailCapture readMail(const std::string& name, const std::string& area = "");

// The records of messages each numbered N with the path "5020/1 N", for the numbers listed
// with spaces between them ("1 2 4"), in `area`.
std::string numberedRecords(const std::string& area, const std::string& numbers);

// The lines on standard error that say each of `lines` about a file: "uptree-paths: ", then
// `prefix` and the line.
std::string stderrLines(const std::string& prefix, const std::vector<std::string>& lines);

}  // namespace uptree::testing
