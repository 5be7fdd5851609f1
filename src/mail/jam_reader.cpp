#include "mail/jam_reader.h"

#include "mail/little_endian.h"
#include "mail/message_base.h"
#include "mail/message_text.h"

namespace uptree::mail {

namespace {

// A JAM base is three files: <base>.jhr holds a 1024-byte base header and then the message
// headers with their subfields, <base>.jdt the texts, <base>.jdx one 8-byte entry per
// message number from the base header's first number on: a user's name checksum and the
// offset of the message's header in the .jhr.
constexpr std::string_view kSignature("JAM\0", 4);
constexpr std::size_t kBaseHeaderSize = 1024;
constexpr std::size_t kBaseNumberAt = 20;

// A message header: signature, revision, a reserved word and 17 32-bit fields, among them the
// length of the subfields that follow it, the attributes and where the text is in the .jdt.
constexpr std::size_t kHeaderSize = 76;
constexpr std::size_t kSubfieldLengthAt = 8;
constexpr std::size_t kAttributeAt = 52;
constexpr std::size_t kTextOffsetAt = 60;
constexpr std::size_t kTextLengthAt = 64;
constexpr std::uint32_t kDeleted = 0x80000000;

// A subfield: its 16-bit id, a reserved word, the length of its data, then the data.
constexpr std::size_t kSubfieldHeaderSize = 8;
constexpr std::uint16_t kPath2D = 2002;

constexpr std::size_t kIndexEntrySize = 8;
constexpr std::size_t kHeaderOffsetAt = 4;
constexpr std::uint32_t kNoMessage = 0xFFFFFFFF;  // a message number whose message is gone

// The base's files, found from any name the base may be given by: the stem alone, or the
// stem and one of the three extensions. Only a .jhr that begins with the signature counts.
std::optional<BaseStem> jamBaseOf(const std::string& name, bool nameIsFile) {
  if (auto base = stemOf(name, {".jhr", ".jdt", ".jdx"})) {
    if (fileBeginsWith(fileOf(*base, ".jhr"), kSignature)) return base;
    return std::nullopt;
  }
  if (nameIsFile) return std::nullopt;
  for (bool upperCase : {false, true}) {
    BaseStem base{name, upperCase};
    if (fileBeginsWith(fileOf(base, ".jhr"), kSignature)) return base;
  }
  return std::nullopt;
}

class JamBaseReader : BaseReading {
 public:
  JamBaseReader(const ReadContext& context, const BaseStem& base)
      : BaseReading(context),
        headers_(fileOf(base, ".jhr")),
        texts_(fileOf(base, ".jdt")),
        index_(fileOf(base, ".jdx")),
        baseName_(baseNameOf(base)) {}

  void read() {
    if (!opened(headers_) || !opened(texts_) || !opened(index_)) {
      return;
    }
    std::uint32_t firstNumber = 0;
    if (!readBaseHeader(firstNumber)) return;
    allowBytes(headers_.size() - kBaseHeaderSize + texts_.size());
    readMessages(firstNumber);
  }

 private:
  bool readBaseHeader(std::uint32_t& firstNumber) {
    const Place where{"base header"};
    if (!fitsIn(headers_.size(), 0, kBaseHeaderSize)) {
      context_.diagnostics.damage(headers_.name(), where, Fault::cutOff);
      return false;
    }
    if (!readBytes(headers_, 0, kBaseHeaderSize, buffer_, where)) return false;
    if (std::string_view(buffer_).substr(0, kSignature.size()) != kSignature) {
      context_.diagnostics.damage(headers_.name(), where, Fault::badSignature, "JAM");
      return false;
    }
    firstNumber = readU32(buffer_, kBaseNumberAt);
    return true;
  }

  // Message n of the base is the n-th index entry, counted from the base's first number; the
  // index is read in blocks, each entry's message on its own.
  void readMessages(std::uint64_t firstNumber) {
    readIndex(index_, kIndexEntrySize, firstNumber,
              [&](std::string_view entry, std::uint64_t position) {
                const std::uint32_t headerOffset = readU32(entry, kHeaderOffsetAt);
                if (headerOffset != kNoMessage) readMessage(headerOffset, firstNumber + position);
              });
  }

  // Where a message's parts are, as its header gives them.
  struct Layout {
    bool deleted;
    std::uint64_t subfieldsOffset;
    std::uint32_t subfieldsLength;
    std::uint32_t textOffset;
    std::uint32_t textLength;
  };

  // Reads and offers one message. A damaged message is reported and passed over: the index
  // says where the next one is.
  void readMessage(std::uint64_t headerOffset, std::uint64_t number) {
    const Place where{"message", number};
    const std::optional<Layout> layout = readHeader(headerOffset, where);
    if (!layout || layout->deleted) return;
    if (!spend(std::uint64_t(layout->subfieldsLength) + layout->textLength, headers_, where,
               "header offset") ||
        !readBytes(headers_, layout->subfieldsOffset, layout->subfieldsLength, buffer_, where)) {
      return;
    }
    text_.clear();
    if (!addPathSubfields(where) ||
        !readBytes(texts_, layout->textOffset, layout->textLength, buffer_, where)) {
      return;
    }
    // The text has no terminator of its own; a NUL, where one is written, ends it early.
    text_.feed(std::string_view(buffer_).substr(0, buffer_.find('\0')));
    text_.finish();
    const std::string_view area = text_.area().empty() ? baseName_ : text_.area();
    offerMessage(context_, {area, number, text_.path()});
  }

  // The header at `headerOffset`, checked: its subfields inside the .jhr, its text inside the
  // .jdt. Nothing when it is damaged, after reporting it.
  std::optional<Layout> readHeader(std::uint64_t headerOffset, const Place& where) {
    if (!readHeaderAt(headers_, headerOffset, kHeaderSize, kBaseHeaderSize, where, "header offset",
                      buffer_)) {
      return std::nullopt;
    }
    if (std::string_view(buffer_).substr(0, kSignature.size()) != kSignature) {
      context_.diagnostics.damage(headers_.name(), where, Fault::badSignature, "message header");
      return std::nullopt;
    }
    const Layout layout{(readU32(buffer_, kAttributeAt) & kDeleted) != 0,
                        headerOffset + kHeaderSize, readU32(buffer_, kSubfieldLengthAt),
                        readU32(buffer_, kTextOffsetAt), readU32(buffer_, kTextLengthAt)};
    if (layout.deleted) return layout;
    if (!fitsIn(headers_.size(), layout.subfieldsOffset, layout.subfieldsLength)) {
      context_.diagnostics.damage(headers_.name(), where, Fault::cutOff);
      return std::nullopt;
    }
    if (layout.textLength != 0 && layout.textOffset >= texts_.size()) {
      context_.diagnostics.damage(texts_.name(), where, Fault::outsideFile, "text offset");
      return std::nullopt;
    }
    if (!fitsIn(texts_.size(), layout.textOffset, layout.textLength)) {
      context_.diagnostics.damage(texts_.name(), where, Fault::outsideFile, "text length");
      return std::nullopt;
    }
    return layout;
  }

  // Hands the PATH2D subfields in the buffer to the text in their order; false, after
  // reporting it, when a subfield runs past the end of the subfields.
  bool addPathSubfields(const Place& where) {
    const std::string_view subfields = buffer_;
    std::size_t at = 0;
    while (at < subfields.size()) {
      if (subfields.size() - at < kSubfieldHeaderSize ||
          readU32(subfields, at + 4) > subfields.size() - at - kSubfieldHeaderSize) {
        context_.diagnostics.damage(headers_.name(), where, Fault::badValue, "subfield length");
        return false;
      }
      const std::uint16_t id = readU16(subfields, at);
      const std::string_view data =
          subfields.substr(at + kSubfieldHeaderSize, readU32(subfields, at + 4));
      if (id == kPath2D) text_.addPathLine(data.substr(0, data.find('\0')));
      at += kSubfieldHeaderSize + data.size();
    }
    return true;
  }

  BaseFile headers_;
  BaseFile texts_;
  BaseFile index_;
  const std::string baseName_;
  std::string buffer_;  // the message's header, its subfields, then its text
  MessageText text_;
};

}  // namespace

bool recognisesJamBase(const Candidate& candidate) {
  if (candidate.isFolder) return false;
  return jamBaseOf(candidate.name, !candidate.head.empty()).has_value();
}

void readJamBase(const ReadContext& context) {
  if (const std::optional<BaseStem> base = jamBaseOf(context.name, false)) {
    JamBaseReader(context, *base).read();
  } else {
    context.diagnostics.damage(context.name, {"base header"}, Fault::badSignature, "JAM");
  }
}

}  // namespace uptree::mail
