#include "mail/squish_reader.h"

#include "io/random_access_file.h"
#include "mail/little_endian.h"
#include "mail/message_base.h"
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
constexpr std::size_t kMessageCountAt = 4;
constexpr std::size_t kFirstFrameAt = 104;
constexpr std::size_t kFrameHeaderSizeAt = 130;

// A frame header: signature, the next and the previous frame, the frame's length, the length
// of the message it holds (message header, control information and text), the length of the
// control information, and the frame's type.
constexpr std::size_t kFrameHeaderSize = 28;
constexpr std::uint32_t kFrameSignature = 0xAFAE4453;
constexpr std::size_t kNextFrameAt = 4;
constexpr std::size_t kFrameLengthAt = 12;
constexpr std::size_t kMessageLengthAt = 16;
constexpr std::size_t kControlLengthAt = 20;
constexpr std::size_t kFrameTypeAt = 24;
constexpr std::uint16_t kMessageFrame = 0;
constexpr std::uint16_t kFreeFrame = 1;

// The message header: attributes, names, subject, addresses, dates and reply links.
constexpr std::size_t kMessageHeaderSize = 238;

constexpr std::size_t kIndexEntrySize = 12;

// The base header gives its own size and the frame headers' size.
bool isBaseHeader(std::string_view header) {
  return header.size() >= kFrameHeaderSizeAt + 2 &&
         readU16(header, kBaseHeaderSizeAt) == kBaseHeaderSize &&
         readU16(header, kFrameHeaderSizeAt) == kFrameHeaderSize;
}

// The base that `name` stands for: its name with either extension, or its name alone. In a
// folder of mail only a .sqd counts, so that the base is read once, and it counts whatever it
// holds, so that its damage is told.
std::optional<BaseStem> squishBaseOf(const Candidate& candidate) {
  if (candidate.listed) return stemOf(candidate.name, {".sqd"});
  NameResolution& files = candidate.resolution;
  const std::optional<BaseStem> base = stemOf(candidate.name, {".sqd", ".sqi"});
  if (!base) return candidate.head.empty() ? stemOfBaseName(files, candidate.name, ".sqd") : base;
  RandomAccessFile& data = files.file(fileOf(files, *base, ".sqd"));
  std::string header(kBaseHeaderSize, '\0');
  header.resize(data.readAt(0, header.data(), header.size()));
  if (!isBaseHeader(header)) return std::nullopt;
  return base;
}

class SquishBaseReader : BaseReading {
 public:
  SquishBaseReader(const ReadContext& context, const BaseStem& base)
      : BaseReading(context),
        data_(context.resolution, fileOf(context.resolution, base, ".sqd")),
        index_(context.resolution, fileOf(context.resolution, base, ".sqi")),
        baseName_(baseNameOf(base)) {}

  void read() {
    if (!opened(data_)) return;
    if (!readBaseHeader(data_, kBaseHeaderSize, buffer_)) return;
    if (!isBaseHeader(buffer_)) {
      context_.diagnostics.damage(data_.name(), {"base header"}, Fault::badSignature, "Squish");
      return;
    }
    const std::uint32_t counted = readU32(buffer_, kMessageCountAt);
    const std::uint32_t firstFrame = readU32(buffer_, kFirstFrameAt);
    allowBytes(data_.size() - kBaseHeaderSize, data_, "frame offset");
    if (!index_.isOpen()) {
      context_.diagnostics.indexUnreadable(index_.name(), index_.error());
      readFrameList(firstFrame, counted);
    } else if (index_.size() / kIndexEntrySize < counted) {
      context_.diagnostics.indexShort(index_.name(), index_.size() / kIndexEntrySize, counted);
      readFrameList(firstFrame, counted);
    } else {
      readMessages();
      reportCutOff(data_, cutOff());
    }
  }

 private:
  // Squish numbers the messages 1, 2, ... in the order of the index (the frame list keeps
  // them in the same order), and numbers them anew when one is deleted; message n is the n-th
  // index entry. Each entry's frame is read on its own, so a damaged frame costs one message
  // and no chain of frame offsets is followed.
  void readMessages() {
    readIndex(index_, kIndexEntrySize, 1, [&](std::string_view entry, std::uint64_t position) {
      const Place where{"message", position + 1};
      const std::optional<Layout> layout = readFrameHeader(readU32(entry, 0), where);
      // A free frame: a deleted message the index still lists.
      if (layout && layout->frame == Frame::message) readMessage(*layout, where);
    });
  }

  // Without an index the messages are the frames of the list that the base header begins,
  // in its order; the list ends at a frame offset 0, or where a frame cannot be read (its
  // line tells). A damaged frame whose link to the next is still good costs its message alone.
  void readFrameList(std::uint64_t offset, std::uint32_t counted) {
    std::uint64_t number = 1;
    while (offset != 0 && !stopped()) {
      const Place where{"message", number};
      const std::optional<Layout> layout = readFrameHeader(offset, where);
      if (!layout) break;
      if (layout->frame != Frame::free) {
        if (layout->frame == Frame::message) readMessage(*layout, where);
        ++number;
      }
      offset = layout->next;
    }
    reportCutOff(data_, cutOff(), counted > number ? counted - number : 0);
  }

  // A message frame that can be read, a free frame, or a message frame whose message cannot
  // be read (and has been reported).
  enum class Frame { message, free, damaged };

  // Where the frame's message is, as its header gives it, and the next frame of its list.
  struct Layout {
    Frame frame;
    std::uint64_t messageOffset;
    std::uint32_t messageLength;
    std::uint32_t controlLength;
    std::uint64_t next;
  };

  // Reads and offers the message of a frame whose header has been checked.
  void readMessage(const Layout& layout, const Place& where) {
    if (!readMessageBytes(data_, layout.messageOffset, layout.messageLength, buffer_, where)) {
      return;
    }
    const std::string_view message = buffer_;
    text_.clear();
    feedControlInformation(message.substr(kMessageHeaderSize, layout.controlLength));
    const std::string_view body = message.substr(kMessageHeaderSize + layout.controlLength);
    text_.feed(body.substr(0, body.find('\0')));
    text_.finish();
    offerMessage(context_, {text_.areaOr(baseName_), *where.number, text_.path()});
  }

  // A message that fits in its frame, with room for its header and control information;
  // false after reporting the length that does not.
  bool lengthsFitTheFrame(const Layout& layout, std::uint32_t frameLength, const Place& where) {
    if (layout.messageLength > frameLength || layout.messageLength < kMessageHeaderSize) {
      context_.diagnostics.damage(data_.name(), where, Fault::badValue, "message length");
      return false;
    }
    if (layout.controlLength > layout.messageLength - kMessageHeaderSize) {
      context_.diagnostics.damage(data_.name(), where, Fault::badValue,
                                  "control information length");
      return false;
    }
    return true;
  }

  // The frame header at `offset`, checked: a message frame whose message fits in the frame
  // and in the file, or a free frame. Nothing when it is damaged, after reporting it; a frame
  // that runs over the next one of its list is damaged, but its link to it is good.
  std::optional<Layout> readFrameHeader(std::uint64_t offset, const Place& where) {
    if (!readHeaderAt(data_, offset, kFrameHeaderSize, kBaseHeaderSize, where, buffer_)) {
      return std::nullopt;
    }
    if (readU32(buffer_, 0) != kFrameSignature) {
      context_.diagnostics.damage(data_.name(), where, Fault::badSignature, "frame");
      return std::nullopt;
    }
    const std::uint16_t type = readU16(buffer_, kFrameTypeAt);
    const std::uint32_t frameLength = readU32(buffer_, kFrameLengthAt);
    Layout layout{type == kFreeFrame ? Frame::free : Frame::message, offset + kFrameHeaderSize,
                  readU32(buffer_, kMessageLengthAt), readU32(buffer_, kControlLengthAt),
                  readU32(buffer_, kNextFrameAt)};
    if (layout.frame == Frame::free) return layout;
    if (type != kMessageFrame) {
      context_.diagnostics.damage(data_.name(), where, Fault::badValue, "frame type");
      return std::nullopt;
    }
    if (!lengthsFitTheFrame(layout, frameLength, where)) return std::nullopt;
    if (!fitsIn(data_.size(), layout.messageOffset, layout.messageLength)) {
      cutOff().add(where);
      return std::nullopt;
    }
    // Frames do not share a byte: one that ends behind the start of the next is longer than
    // it is, and its message would take the bytes of the next.
    if (layout.next > offset && layout.next - offset < kFrameHeaderSize + frameLength) {
      context_.diagnostics.damage(data_.name(), where, Fault::badValue, "frame length");
      layout.frame = Frame::damaged;
    }
    return layout;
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

  BaseFile data_;
  BaseFile index_;
  const std::string baseName_;
  std::string buffer_;  // the frame header, then the frame's message
  MessageText text_;
};

}  // namespace

bool recognisesSquishBase(const Candidate& candidate) {
  return !candidate.isFolder && takeBase(candidate, squishBaseOf(candidate),
                                         isBaseHeader(candidate.head), {".sqd", ".sqi"});
}

void readSquishBase(const ReadContext& context) {
  if (context.resolution.base) {
    SquishBaseReader(context, *context.resolution.base).read();
  } else {
    context.diagnostics.damage(context.name, {"content"}, Fault::baseFileAlone,
                               "a Squish base's .sqd");
  }
}

std::optional<std::string> unopenedSquishData(NameResolution& files, const std::string& name) {
  return unopenedMainFile(files, name, {".sqi"}, ".sqd");
}

}  // namespace uptree::mail
