#include "mail/packet_reader.h"

#include "mail/file_cursor.h"
#include "mail/little_endian.h"
#include "mail/message_text.h"

namespace uptree::mail {

namespace {

// Every variant of the type 2 header (the plain one, 2+ and 2.2) is 58 bytes long and keeps
// the packet type 2 at offset 18; they differ only in fields that carry no path.
constexpr std::size_t kHeaderSize = 58;
constexpr std::size_t kPacketTypeOffset = 18;
constexpr std::uint16_t kPacketType = 2;
// A packed message: its type 2, six 16-bit fields, then the date in 20 bytes, then three texts
// ended by NUL (to, from, subject) and the message text ended by NUL.
constexpr std::size_t kMessageFixedSize = 14;
constexpr std::size_t kDateSize = 20;
constexpr std::uint16_t kMessageType = 2;
constexpr std::uint16_t kEndOfPacket = 0;
// The three texts and the longest each may be, its NUL included.
struct NamedText {
  std::string_view name;
  std::size_t most;
};
constexpr NamedText kNamedTexts[] = {{"to name", 36}, {"from name", 36}, {"subject", 72}};

enum class MessageEnd { next, endOfPacket, stop };

// Reports why the cursor could not go on at `where`.
void reportShortRead(const ReadContext& context, const FileCursor& cursor, const Place& where) {
  if (cursor.readFailed()) {
    context.diagnostics.readError(context.name, where, cursor.file().error());
  } else {
    context.diagnostics.damage(context.name, where, Fault::cutOff);
  }
}

// Reads the message that begins at the cursor, numbered `number`, and offers it. A message
// that cannot be read to its end stops the packet: without it the next one cannot be found.
MessageEnd readMessage(const ReadContext& context, FileCursor& cursor, std::uint64_t number,
                       MessageText& text) {
  const Place where{"message", number};
  const std::string_view type = cursor.take(2);
  if (type.empty()) {
    reportShortRead(context, cursor, {"end of packet"});
    return MessageEnd::stop;
  }
  if (readU16(type, 0) == kEndOfPacket) return MessageEnd::endOfPacket;
  if (readU16(type, 0) != kMessageType) {
    context.diagnostics.damage(context.name, where, Fault::badSignature, "packed message");
    return MessageEnd::stop;
  }
  if (cursor.take(kMessageFixedSize - 2 + kDateSize).empty()) {
    reportShortRead(context, cursor, where);
    return MessageEnd::stop;
  }
  for (const NamedText& field : kNamedTexts) {
    if (cursor.skipPast('\0', field.most)) continue;
    // The file ends before the field's limit, or the field runs past it.
    if (cursor.take(field.most).empty()) {
      reportShortRead(context, cursor, where);
    } else {
      context.diagnostics.damage(context.name, where, Fault::badValue, field.name);
    }
    return MessageEnd::stop;
  }
  text.clear();
  if (!cursor.takeUntil('\0', [&](std::string_view piece) { text.feed(piece); })) {
    reportShortRead(context, cursor, where);
    return MessageEnd::stop;
  }
  text.finish();
  // A packet has no area of its own: a message without an AREA line is netmail, and passed over.
  if (text.hasArea()) offerMessage(context, {text.areaOr({}), number, text.path()});
  return MessageEnd::next;
}

}  // namespace

bool recognisesPacket(const Candidate& candidate) {
  const std::string_view head = candidate.head;
  if (candidate.isFolder || head.size() < kHeaderSize) return false;
  if (readU16(head, kPacketTypeOffset) != kPacketType) return false;
  // Behind the header comes a packed message or the end of the packet, unless it is cut off.
  if (head.size() < kHeaderSize + 2) return true;
  const std::uint16_t next = readU16(head, kHeaderSize);
  return next == kMessageType || next == kEndOfPacket;
}

// The packet is read front to back, from the bytes that recognition read on: a pipe is read
// like a file.
void readPacket(const ReadContext& context) {
  FileCursor cursor(*context.file, context.head);
  if (cursor.take(kHeaderSize).empty()) {
    reportShortRead(context, cursor, {"packet header"});
    return;
  }
  MessageText text;
  for (std::uint64_t number = 1;; ++number) {
    if (readMessage(context, cursor, number, text) != MessageEnd::next) return;
  }
}

}  // namespace uptree::mail
