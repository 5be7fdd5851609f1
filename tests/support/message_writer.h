#pragma once

// Echomail messages made up for the tests, and their text as mail software stores it: the AREA
// line, a kludge, the body, a SEEN-BY line and the PATH lines, each ended by `lineEnd`.

#include <string>
#include <vector>

namespace uptree::testing {

struct TestMessage {
  std::string area;                    // the AREA line's tag; no AREA line when `netmail`
  std::vector<std::string> pathLines;  // the text of each ^APATH: line, in order
  bool netmail = false;
  bool areaLine = true;  // false: echomail kept without its AREA line, as *.MSG folders may
  std::string lineEnd = "\r";
  bool lastLineEnded = true;  // false: the text's last line ends with the text, not `lineEnd`
  std::string body = "Hello, all.";
};

// An echomail message of `area` whose PATH lines are `pathLines`.
TestMessage echomail(std::string area, std::vector<std::string> pathLines);

std::string messageText(const TestMessage& message);

// A PATH line longer than any read buffer: 10,000 addresses, about 70,000 bytes.
std::string longPathLine();

// `text`, whose lines each end with the message's `lineEnd`, with its last line end dropped
// where the message says so.
std::string withLastLineEnd(const TestMessage& message, std::string text);

}  // namespace uptree::testing
