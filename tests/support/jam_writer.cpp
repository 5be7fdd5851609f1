/*
 * Builds the three files of a JAM base in memory and writes them out. jamBase appends each message
 * to the headers, texts and index together, taking the current sizes as the offsets that tie the
 * three to one another. Those offsets are also kept in headerAt and textAt, so a test can patch a
 * field between jamBase and writeJamBase.
 */
#include "support/jam_writer.h"

#include <fstream>

namespace uptree::testing {

namespace {

// The explicit length keeps the NUL, at which a string_view made from the bare literal would stop.
constexpr std::string_view kSignature("JAM\0", 4);
constexpr std::uint32_t kDeleted = 0x80000000;
constexpr std::uint32_t kEchomail = 0x01000000;
constexpr std::uint32_t kNoMessage = 0xFFFFFFFF;

enum SubfieldId : std::uint16_t {
  originAddress = 0,
  senderName = 2,
  receiverName = 3,
  messageId = 4,
  seenBy2D = 2001,
  path2D = 2002,
};

// The length counts the data alone, without the eight bytes before it; no NUL follows the data.
void addSubfield(BinaryBuilder& subfields, SubfieldId id, std::string_view data) {
  subfields.u16(id).u16(0).u32(static_cast<std::uint32_t>(data.size())).raw(data);
}

BinaryBuilder subfieldsOf(const JamMessage& message) {
  BinaryBuilder subfields;
  if (message.withoutSubfields) return subfields;
  addSubfield(subfields, originAddress, "2:5020/1042");
  addSubfield(subfields, senderName, "Sysop");
  addSubfield(subfields, receiverName, "All");
  addSubfield(subfields, messageId, "2:5020/1042 12345678");
  addSubfield(subfields, seenBy2D, "5020/1 1042 4441");
  for (const std::string& line : message.path2D) addSubfield(subfields, path2D, line);
  return subfields;
}

void writeFile(const std::string& name, const BinaryBuilder& bytes) {
  std::ofstream file(name, std::ios::binary);
  file << bytes.bytes();
}

}  // namespace

// The tear line is part of the stored text; the three flags keep their default of false.
JamMessage jamEchomail(const TestMessage& message) {
  const std::string& end = message.lineEnd;
  return {message.pathLines, message.body + end + "--- test" + end};
}

JamBase jamBase(std::uint32_t firstNumber, const std::vector<JamMessage>& messages) {
  JamBase base;
  // Signature, creation date, change counter, active messages, password checksum, first
  // message number; the rest is reserved.
  std::uint32_t active = 0;
  for (const JamMessage& message : messages) active += message.deleted || message.gone ? 0 : 1;
  base.headers.raw(kSignature).u32(0x5F000000).u32(1).u32(active);
  // The fields so far take 24 bytes, so the zeros fill the header to 1024, where the first message
  // header begins.
  base.headers.u32(0).u32(firstNumber).zeros(kJamBaseHeaderSize - 24);
  std::uint32_t number = firstNumber;
  for (const JamMessage& message : messages) {
    const BinaryBuilder subfields = subfieldsOf(message);
    base.headerAt.push_back(base.headers.size());
    base.textAt.push_back(base.texts.size());
    base.index.u32(message.gone ? kNoMessage : 0x12345678);
    // The offset must be read before this message's header is appended. With 40 bytes of
    // subfields, the first header lies at 1024 and the second at 1024 + 76 + 40 = 1140.
    base.index.u32(message.gone ? kNoMessage : std::uint32_t(base.headers.size()));
    // Revision 1; subfield length; times read, MSGID and REPLY checksums, three reply links,
    // three dates; the message number and attributes; the text; password checksum and cost.
    base.headers.raw(kSignature).u16(1).u16(0).u32(std::uint32_t(subfields.size()));
    base.headers.u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0x5F000000).u32(0).u32(0);
    // A deleted or gone message uses up its number too, so numbers stay in step with index
    // entries.
    base.headers.u32(number++).u32(kEchomail | (message.deleted ? kDeleted : 0)).u32(0);
    base.headers.u32(std::uint32_t(base.texts.size())).u32(std::uint32_t(message.text.size()));
    base.headers.u32(0).u32(0).raw(subfields.bytes());
    base.texts.raw(message.text);
  }
  return base;
}

// Only the extension changes case; the stem is used as given.
void writeJamBase(const std::string& stem, const JamBase& base, bool upperCase) {
  writeFile(stem + (upperCase ? ".JHR" : ".jhr"), base.headers);
  writeFile(stem + (upperCase ? ".JDT" : ".jdt"), base.texts);
  writeFile(stem + (upperCase ? ".JDX" : ".jdx"), base.index);
}

}  // namespace uptree::testing
