#include "support/squish_writer.h"

#include <fstream>
#include <vector>

namespace uptree::testing {

namespace {

constexpr std::uint32_t kFrameSignature = 0xAFAE4453;
constexpr std::uint16_t kMessageFrame = 0;
constexpr std::uint16_t kFreeFrame = 1;
constexpr std::size_t kSpareBytes = 16;

// The message header: attributes, names, subject, origin and destination, dates, the UTC
// offset, reply links, the unique id and the date as text.
BinaryBuilder messageHeader(std::uint32_t uniqueId) {
  BinaryBuilder header;
  header.u32(0).fixed("Sysop", 36).fixed("All", 36).fixed("Test subject", 72);
  header.u16(2).u16(5020).u16(1042).u16(0).u16(2).u16(5020).u16(1).u16(0);
  header.u32(0x5F000000).u32(0x5F000000).u16(0).u32(0).zeros(36).u32(uniqueId);
  header.fixed("22 Dec 26  10:30:00", 20);
  return header;
}

std::string controlOf(const SquishMessage& message) {
  std::vector<std::string> kludges = {"MSGID: 2:5020/1042 12345678", "PID: test"};
  for (const std::string& line : message.controlPathLines) kludges.push_back("PATH: " + line);
  std::string control;
  for (const std::string& kludge : kludges) {
    control += "\x01" + kludge;
    if (message.nulAfterEachKludge) control += '\0';
  }
  return message.nulAfterEachKludge ? control : control + '\0';
}

// The text as Squish keeps it: the kludges at its top are in the control information, the
// SEEN-BY and PATH lines at its end stay; a NUL ends it.
std::string textOf(const TestMessage& message) {
  const std::string& end = message.lineEnd;
  std::string text = message.body + end + "--- test" + end + "SEEN-BY: 5020/1 1042 4441" + end;
  for (const std::string& line : message.pathLines) text += "\x01PATH: " + line + end;
  return withLastLineEnd(message, text) + '\0';
}

void writeFile(const std::string& name, const BinaryBuilder& bytes) {
  std::ofstream file(name, std::ios::binary);
  file << bytes.bytes();
}

}  // namespace

SquishMessage squishEchomail(const TestMessage& message) {
  return {message, {}};
}

SquishBase squishBase(const std::vector<SquishMessage>& messages) {
  SquishBase base;
  BinaryBuilder frames;
  // The first and the last frame of each list, message frames and free frames (0: none).
  std::uint32_t first[2] = {0, 0};
  std::uint32_t last[2] = {0, 0};
  std::uint32_t messageCount = 0;
  for (const SquishMessage& entry : messages) {
    const std::uint32_t at = std::uint32_t(kSquishBaseHeaderSize + frames.size());
    const std::string control = entry.withoutControl ? "" : controlOf(entry);
    const std::string text = entry.withoutText ? "" : textOf(entry.message);
    const auto length = std::uint32_t(kSquishMessageHeaderSize + control.size() + text.size());
    const int list = entry.deleted ? 1 : 0;
    if (last[list] != 0) {
      frames.patchU32(last[list] - kSquishBaseHeaderSize + kSquishNextFrameField, at);
    }
    if (first[list] == 0) first[list] = at;
    frames.u32(kFrameSignature).u32(0).u32(last[list]).u32(length + kSpareBytes).u32(length);
    frames.u32(std::uint32_t(control.size())).u16(entry.deleted ? kFreeFrame : kMessageFrame);
    frames.u16(0).raw(messageHeader(messageCount + 1).bytes()).raw(control).raw(text);
    frames.zeros(kSpareBytes);
    last[list] = at;
    if (entry.deleted) continue;
    ++messageCount;
    base.frameAt.push_back(at);
    base.messageLength.push_back(length);
    base.index.u32(at).u32(messageCount).u32(0x1234);
  }
  // Its own size, a reserved word, the number of messages, the highest, none to skip, the
  // high water mark, the next unique id, the base's name; the first and last frames of both
  // lists, the end of the file, no limits, and the frame header's size.
  base.data.u16(kSquishBaseHeaderSize).u16(0).u32(messageCount).u32(messageCount).u32(0);
  base.data.u32(0).u32(messageCount + 1).fixed("test", 80).u32(first[0]).u32(last[0]);
  base.data.u32(first[1]).u32(last[1]).u32(std::uint32_t(kSquishBaseHeaderSize + frames.size()));
  base.data.u32(0).u16(0).u16(kSquishFrameHeaderSize).zeros(124).raw(frames.bytes());
  return base;
}

void writeSquishBase(const std::string& stem, const SquishBase& base) {
  writeFile(stem + ".sqd", base.data);
  writeFile(stem + ".sqi", base.index);
}

}  // namespace uptree::testing
