#include "mail/squish_reader.h"

#include <algorithm>

#include "io/random_access_file.h"
#include "mail/jam_squish_files.h"
#include "mail/little_endian.h"
#include "mail/message_text.h"

namespace uptree::mail {

namespace {

// A Squish base is two files. <base>.sqd holds a 256-byte base header and then the frames,
// each a 28-byte frame header and the space it keeps for its message; the frames of the
// messages form a list linked both ways, and so do the free ones. <base>.sqi holds one 12-byte
// entry per message in the order of the message numbers: the offset of the message's frame,
// its unique id and a hash of its addressee's name.
constexpr std::size_t kBaseHeaderSize = 256;
constexpr std::size_t kBaseHeaderSizeAt = 0;
constexpr std::size_t kFrameHeaderSizeAt = 130;

// A frame header: signature, the next and the previous frame, the frame's length, the length
// of the message it holds (message header, control information and text), the length of the
// control information, and the frame's type.
constexpr std::size_t kFrameHeaderSize = 28;
constexpr std::uint32_t kFrameSignature = 0xAFAE4453;
constexpr std::size_t kFrameLengthAt = 12;
constexpr std::size_t kMessageLengthAt = 16;
constexpr std::size_t kControlLengthAt = 20;
constexpr std::size_t kFrameTypeAt = 24;
constexpr std::uint16_t kMessageFrame = 0;
constexpr std::uint16_t kFreeFrame = 1;

// The message header: attributes, names, subject, addresses, dates and reply links.
constexpr std::size_t kMessageHeaderSize = 238;

constexpr std::size_t kIndexEntrySize = 12;
constexpr std::size_t kIndexEntriesPerRead = 4096;

// The base header gives its own size and the frame headers' size.
bool isBaseHeader(std::string_view header) {
  return header.size() >= kFrameHeaderSizeAt + 2 &&
         readU16(header, kBaseHeaderSizeAt) == kBaseHeaderSize &&
         readU16(header, kFrameHeaderSizeAt) == kFrameHeaderSize;
}

std::optional<BaseStem> squishBaseOf(const std::string& name) {
  std::optional<BaseStem> base = stemOf(name, {".sqd", ".sqi"});
  if (!base) return std::nullopt;
  RandomAccessFile data(fileOf(*base, ".sqd"));
  std::string header(kBaseHeaderSize, '\0');
  header.resize(data.readAt(0, header.data(), header.size()));
  if (!isBaseHeader(header)) return std::nullopt;
  return base;
}

class SquishBaseReader {
 public:
  SquishBaseReader(const ReadContext& context, const BaseStem& base)
      : context_(context),
        dataName_(fileOf(base, ".sqd")),
        indexName_(fileOf(base, ".sqi")),
        data_(dataName_),
        index_(indexName_),
        baseName_(baseNameOf(base)) {}

  void read() {
    if (!opened(data_, dataName_) || !opened(index_, indexName_)) return;
    if (!fitsIn(data_.size(), 0, kBaseHeaderSize)) {
      context_.messages.damage(dataName_, {"base header"}, Fault::cutOff);
      return;
    }
    readIndex();
  }

 private:
  bool opened(const RandomAccessFile& file, const std::string& name) {
    if (file.isOpen()) return true;
    context_.messages.cannotOpen(name, file.error());
    return false;
  }

  // Squish numbers the messages 1, 2, ... in the order of the index (the frame list keeps
  // them in the same order), and numbers them anew when one is deleted; message n is the n-th
  // index entry. Each entry's frame is read on its own, so a damaged frame costs one message.
  void readIndex() {
    const std::uint64_t entries = index_.size() / kIndexEntrySize;
    std::string block;
    for (std::uint64_t first = 0; first < entries; first += kIndexEntriesPerRead) {
      const std::uint64_t count = std::min<std::uint64_t>(kIndexEntriesPerRead, entries - first);
      if (!readRange(context_, index_, indexName_, first * kIndexEntrySize, count * kIndexEntrySize,
                     block, {"message", first + 1})) {
        return;
      }
      for (std::uint64_t i = 0; i < count; ++i) {
        if (!readFrame(readU32(block, i * kIndexEntrySize), first + i + 1)) return;
      }
    }
    if (index_.size() % kIndexEntrySize != 0) {
      context_.messages.damage(indexName_, {"message", entries + 1}, Fault::cutOff);
    }
  }

  // Reads and offers the message in the frame at `offset`; false when a read error leaves
  // nothing more to read. A damaged frame is reported and passed over.
  bool readFrame(std::uint64_t offset, std::uint64_t number) {
    const Place where{"message", number};
    if (offset < kBaseHeaderSize || offset >= data_.size()) {
      context_.messages.damage(dataName_, where, Fault::outsideFile, "frame offset");
      return true;
    }
    if (!fitsIn(data_.size(), offset, kFrameHeaderSize)) {
      context_.messages.damage(dataName_, where, Fault::cutOff);
      return true;
    }
    if (!readRange(context_, data_, dataName_, offset, kFrameHeaderSize, buffer_, where)) {
      return false;
    }
    if (readU32(buffer_, 0) != kFrameSignature) {
      context_.messages.damage(dataName_, where, Fault::badSignature, "frame");
      return true;
    }
    const std::uint16_t type = readU16(buffer_, kFrameTypeAt);
    if (type == kFreeFrame) return true;  // a deleted message the index still lists
    const std::uint32_t frameLength = readU32(buffer_, kFrameLengthAt);
    const std::uint32_t messageLength = readU32(buffer_, kMessageLengthAt);
    const std::uint32_t controlLength = readU32(buffer_, kControlLengthAt);
    if (type != kMessageFrame) {
      context_.messages.damage(dataName_, where, Fault::badValue, "frame type");
      return true;
    }
    if (messageLength > frameLength || messageLength < kMessageHeaderSize) {
      context_.messages.damage(dataName_, where, Fault::badValue, "message length");
      return true;
    }
    if (controlLength > messageLength - kMessageHeaderSize) {
      context_.messages.damage(dataName_, where, Fault::badValue, "control information length");
      return true;
    }
    if (!fitsIn(data_.size(), offset + kFrameHeaderSize, messageLength)) {
      context_.messages.damage(dataName_, where, Fault::cutOff);
      return true;
    }
    if (!readRange(context_, data_, dataName_, offset + kFrameHeaderSize, messageLength, buffer_,
                   where)) {
      return false;
    }
    const std::string_view message = buffer_;
    text_.clear();
    feedControlInformation(message.substr(kMessageHeaderSize, controlLength));
    const std::string_view body = message.substr(kMessageHeaderSize + controlLength);
    text_.feed(body.substr(0, body.find('\0')));
    text_.finish();
    const std::string_view area = text_.area().empty() ? baseName_ : text_.area();
    offerMessage(context_, {area, number, text_.path()});
    return true;
  }

  // The control information is kludge lines one after the other, each begun by ^A, with no
  // line ends between them and a NUL after the last (some writers end each with a NUL).
  // Each goes to the text as a line of its own, before the message's text.
  void feedControlInformation(std::string_view control) {
    while (!control.empty()) {
      const std::size_t next = control.find('\x01', 1);
      const std::string_view line = control.substr(0, next);
      text_.feed(line.substr(0, line.find('\0')));
      text_.feed("\r");
      control.remove_prefix(next == std::string_view::npos ? control.size() : next);
    }
  }

  const ReadContext& context_;
  const std::string dataName_;
  const std::string indexName_;
  RandomAccessFile data_;
  RandomAccessFile index_;
  const std::string baseName_;
  std::string buffer_;  // the frame header, then the frame's message
  MessageText text_;
};

}  // namespace

bool recognisesSquishBase(const Candidate& candidate) {
  return !candidate.isFolder && squishBaseOf(candidate.name).has_value();
}

void readSquishBase(const ReadContext& context) {
  if (const std::optional<BaseStem> base = squishBaseOf(context.name)) {
    SquishBaseReader(context, *base).read();
  } else {
    context.messages.damage(context.name, {"base header"}, Fault::badSignature, "Squish");
  }
}

}  // namespace uptree::mail
