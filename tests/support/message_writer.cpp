/*
 * Makes up test messages and lays out their text line by line.
 */
#include "support/message_writer.h"

namespace uptree::testing {

TestMessage echomail(std::string area, std::vector<std::string> pathLines) {
  TestMessage message;
  message.area = std::move(area);
  message.pathLines = std::move(pathLines);
  return message;
}

std::string withLastLineEnd(const TestMessage& message, std::string text) {
  // The text must end with lineEnd: the cut goes by length and doesn't look at the bytes.
  if (!message.lastLineEnded) text.resize(text.size() - message.lineEnd.size());
  return text;
}

std::string messageText(const TestMessage& message) {
  const std::string& end = message.lineEnd;
  std::string text;
  if (!message.netmail && message.areaLine) text += "AREA:" + message.area + end;
  text += "\x01MSGID: 2:5020/1042 12345678" + end;
  text += message.body + end;
  text += "--- test" + end;
  // Netmail leaves out the AREA and SEEN-BY lines, but any pathLines are still written.
  if (!message.netmail) text += "SEEN-BY: 5020/1 1042 4441" + end;
  for (const std::string& line : message.pathLines) text += "\x01PATH: " + line + end;
  return withLastLineEnd(message, text);
}

std::string longPathLine() {
  std::string line = "5020/1";
  // Only the first address names the net; the rest are bare node numbers, as in "5020/1 2 3".
  for (int node = 2; node <= 10000; ++node) {
    line += ' ';
    line += std::to_string(node);
  }
  return line;
}

}  // namespace uptree::testing
