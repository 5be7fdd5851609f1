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
constexpr std::size_t kActiveMessagesAt = 12;
constexpr std::size_t kBaseNumberAt = 20;

// A message header: signature, revision, a reserved word and 17 32-bit fields, among them the
// length of the subfields that follow it, the attributes and where the text is in the .jdt.
constexpr std::size_t kHeaderSize = 76;
constexpr std::size_t kSubfieldLengthAt = 8;
constexpr std::size_t kMessageNumberAt = 48;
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

// Calls `take(id, data)` for each subfield of `subfields` in order; false when one runs past
// the end of them.
template <class Take>
bool forEachSubfield(std::string_view subfields, Take&& take) {
  std::size_t at = 0;
  while (at < subfields.size()) {
    if (subfields.size() - at < kSubfieldHeaderSize ||
        readU32(subfields, at + 4) > subfields.size() - at - kSubfieldHeaderSize) {
      return false;
    }
    const std::string_view data =
        subfields.substr(at + kSubfieldHeaderSize, readU32(subfields, at + 4));
    take(readU16(subfields, at), data);
    at += kSubfieldHeaderSize + data.size();
  }
  return true;
}

// The base's files, found from any name the base may be given by: the stem alone, or the
// stem and one of the three extensions. A .jhr named by an extension counts when it begins
// with the signature; by the stem alone, also when it does not and no Squish base has that
// name, and in a folder of mail whatever it holds, so that its damage is told. In a folder
// only the .jhr counts, so that the base is read once.
std::optional<BaseStem> jamBaseOf(const Candidate& candidate) {
  if (candidate.listed) return stemOf(candidate.name, {".jhr"});
  NameResolution& files = candidate.resolution;
  const std::optional<BaseStem> base = stemOf(candidate.name, {".jhr", ".jdt", ".jdx"});
  if (base) {
    if (fileBeginsWith(files, fileOf(files, *base, ".jhr"), kSignature)) return base;
    return std::nullopt;
  }
  if (!candidate.head.empty()) return std::nullopt;
  std::optional<BaseStem> named = stemOfBaseName(files, candidate.name, ".jhr");
  if (!named || fileBeginsWith(files, fileOf(files, *named, ".jhr"), kSignature)) return named;
  return stemOfBaseName(files, candidate.name, ".sqd") ? std::nullopt : named;
}

class JamBaseReader : BaseReading {
 public:
  JamBaseReader(const ReadContext& context, const BaseStem& base)
      : BaseReading(context),
        headers_(context.resolution, fileOf(context.resolution, base, ".jhr")),
        texts_(context.resolution, fileOf(context.resolution, base, ".jdt")),
        index_(context.resolution, fileOf(context.resolution, base, ".jdx")),
        baseName_(baseNameOf(base)) {}

  // The headers are the one file a base cannot do without: without the texts the paths of
  // the headers are still there, without the index the headers stand one behind the other.
  void read() {
    if (!opened(headers_)) return;
    std::uint32_t firstNumber = 0;
    std::uint32_t active = 0;
    if (!readBaseHeaderFields(firstNumber, active)) return;
    if (!texts_.isOpen()) context_.diagnostics.textsUnreadable(texts_.name(), texts_.error());
    allowBytes(headers_.size() - kBaseHeaderSize + texts_.size(), headers_, "header offset");
    // The index has an entry for every message number, deleted messages' included, so it
    // holds at least as many entries as the base has active messages.
    if (!index_.isOpen()) {
      context_.diagnostics.indexUnreadable(index_.name(), index_.error());
      readHeaders(active);
    } else if (index_.size() / kIndexEntrySize < active) {
      context_.diagnostics.indexShort(index_.name(), index_.size() / kIndexEntrySize, active);
      readHeaders(active);
    } else {
      readMessages(firstNumber);
      reportCutOff(headers_, cutOff());
    }
    if (textsCutOff_.first) {
      context_.diagnostics.textsCutOff(texts_.name(), *textsCutOff_.first, textsCutOff_.fault(),
                                       textsCutOff_.outsideField, textsCutOff_.behind + 1);
    }
  }

 private:
  // The base header, checked by its signature: the first message number and the number of
  // active messages.
  bool readBaseHeaderFields(std::uint32_t& firstNumber, std::uint32_t& active) {
    if (!readBaseHeader(headers_, kBaseHeaderSize, buffer_)) return false;
    if (std::string_view(buffer_).substr(0, kSignature.size()) != kSignature) {
      context_.diagnostics.damage(headers_.name(), {"base header"}, Fault::badSignature, "JAM");
      return false;
    }
    firstNumber = readU32(buffer_, kBaseNumberAt);
    active = readU32(buffer_, kActiveMessagesAt);
    return true;
  }

  // Message n of the base is the n-th index entry, counted from the base's first number; the
  // index is read in blocks, each entry's message on its own.
  void readMessages(std::uint64_t firstNumber) {
    readIndex(index_, kIndexEntrySize, firstNumber,
              [&](std::string_view entry, std::uint64_t position) {
                const std::uint32_t headerOffset = readU32(entry, kHeaderOffsetAt);
                if (headerOffset == kNoMessage) return;
                const Place where{"message", firstNumber + position};
                const std::optional<Layout> layout = readHeader(headerOffset, where);
                if (layout && !layout->deleted) readMessage(*layout, where);
              });
  }

  // Without the index: every header behind the base header, each behind the one before and
  // numbered by itself, up to the end of the file or a header that is cut off. Where no
  // signature stands behind the header before, reading goes on at the next sound header
  // further on. Behind a message whose subfields do not add up, their length is no guide to
  // the next header: it is looked for right behind the message's own.
  void readHeaders(std::uint32_t active) {
    std::uint64_t offset = kBaseHeaderSize;
    std::uint64_t found = 0;
    while (offset < headers_.size() && !stopped()) {
      const Place where{"header at offset", offset};
      if (!readHeaderAt(headers_, offset, kHeaderSize, kBaseHeaderSize, where, buffer_)) break;
      if (!signedHeader()) {
        // No header's bytes, which the next header may begin among: not counted. Each such
        // read is followed by a search forward, so that they stay within the file's size.
        giveBack();
        const std::optional<std::uint64_t> next = soundHeaderFrom(offset + 1);
        reportPassedOver(offset, next);
        if (!next) break;
        offset = *next;
        continue;
      }
      const std::optional<Layout> layout = layoutOf(offset, where);
      if (!layout) break;
      std::optional<std::uint64_t> next = layout->subfieldsOffset + layout->subfieldsLength;
      if (!layout->deleted) {
        ++found;
        if (!readMessage(*layout, {"message", layout->number})) {
          next = soundHeaderFrom(layout->subfieldsOffset);
        }
      }
      if (!next) break;
      offset = *next;
    }
    reportCutOff(headers_, cutOff(), active > found + 1 ? active - found - 1 : 0);
  }

  // The first offset at or after `from` that holds a header with its signature, its subfields
  // inside the file and adding up. A signature among the bytes of a text or a name rarely
  // passes; the bytes that checking reads are bounded by the size of the file in all, so that
  // a file full of signatures costs no more than that.
  std::optional<std::uint64_t> soundHeaderFrom(std::uint64_t from) {
    return headers_.findForward(kSignature, from, [&](std::uint64_t at) {
      if (!fitsIn(headers_.size(), at, kHeaderSize) || checkBytesLeft_ < kHeaderSize ||
          !headers_.read(at, kHeaderSize, buffer_)) {
        return false;
      }
      checkBytesLeft_ -= kHeaderSize;
      const std::uint32_t length = readU32(buffer_, kSubfieldLengthAt);
      if (!fitsIn(headers_.size(), at + kHeaderSize, length) || checkBytesLeft_ < length ||
          !headers_.read(at + kHeaderSize, length, buffer_)) {
        return false;
      }
      checkBytesLeft_ -= length;
      return forEachSubfield(buffer_, [](std::uint16_t, std::string_view) {});
    });
  }

  // The line about the header at `offset` without its signature, and where the next one is.
  void reportPassedOver(std::uint64_t offset, std::optional<std::uint64_t> next) {
    const Place where{"header at offset", offset};
    if (next) {
      context_.diagnostics.passedOver(headers_.name(), where, Fault::badSignature, "message header",
                                      *next - offset);
    } else {
      context_.diagnostics.damage(headers_.name(), where, Fault::badSignature, "message header");
    }
  }

  // Where a message's parts are, as its header gives them.
  struct Layout {
    bool deleted;
    std::uint32_t number;
    std::uint64_t subfieldsOffset;
    std::uint32_t subfieldsLength;
    std::uint32_t textOffset;
    std::uint32_t textLength;
  };

  // Reads and offers the message of a header that has been checked. A text that the texts
  // file does not hold whole is lost, and told once for the base; the paths of the header
  // are offered all the same. False when its subfields do not add up, after reporting it.
  bool readMessage(const Layout& layout, const Place& where) {
    if (!readMessageBytes(headers_, layout.subfieldsOffset, layout.subfieldsLength, buffer_,
                          where)) {
      return true;
    }
    text_.clear();
    if (!addPathSubfields(where)) {
      // Subfields that do not add up may have run over into the messages behind.
      disown();
      return false;
    }
    const bool hasText = texts_.isOpen() && layout.textLength != 0;
    if (hasText && !fitsIn(texts_.size(), layout.textOffset, layout.textLength)) {
      textsCutOff_.add(where, layout.textOffset >= texts_.size() ? "text offset" : "text length");
    } else if (hasText) {
      if (!readMessageBytes(texts_, layout.textOffset, layout.textLength, buffer_, where)) {
        return true;
      }
      // The text has no terminator of its own; a NUL, where one is written, ends it early.
      text_.feed(std::string_view(buffer_).substr(0, buffer_.find('\0')));
    }
    text_.finish();
    offerMessage(context_, {text_.areaOr(baseName_), *where.number, text_.path()});
    return true;
  }

  // The header at `headerOffset`, checked: its signature, its subfields inside the .jhr.
  // Nothing when it is damaged, after reporting it, or cut off.
  std::optional<Layout> readHeader(std::uint64_t headerOffset, const Place& where) {
    if (!readHeaderAt(headers_, headerOffset, kHeaderSize, kBaseHeaderSize, where, buffer_)) {
      return std::nullopt;
    }
    if (!signedHeader()) {
      context_.diagnostics.damage(headers_.name(), where, Fault::badSignature, "message header");
      return std::nullopt;
    }
    return layoutOf(headerOffset, where);
  }
  bool signedHeader() const { return std::string_view(buffer_).starts_with(kSignature); }
  // The parts of the header at `headerOffset`, read into the buffer: nothing when its
  // subfields run past the end of the .jhr, which cuts it off.
  std::optional<Layout> layoutOf(std::uint64_t headerOffset, const Place& where) {
    const Layout layout{(readU32(buffer_, kAttributeAt) & kDeleted) != 0,
                        readU32(buffer_, kMessageNumberAt),
                        headerOffset + kHeaderSize,
                        readU32(buffer_, kSubfieldLengthAt),
                        readU32(buffer_, kTextOffsetAt),
                        readU32(buffer_, kTextLengthAt)};
    if (!fitsIn(headers_.size(), layout.subfieldsOffset, layout.subfieldsLength)) {
      cutOff().add(where);
      return std::nullopt;
    }
    return layout;
  }
  // Hands the PATH2D subfields in the buffer to the text in their order; false, after
  // reporting it, when a subfield runs past the end of the subfields.
  bool addPathSubfields(const Place& where) {
    const bool addUp = forEachSubfield(buffer_, [&](std::uint16_t id, std::string_view data) {
      if (id == kPath2D) text_.addPathLine(data.substr(0, data.find('\0')));
    });
    if (!addUp) {
      context_.diagnostics.damage(headers_.name(), where, Fault::badValue, "subfield length");
    }
    return addUp;
  }

  BaseFile headers_;
  BaseFile texts_;
  BaseFile index_;
  const std::string baseName_;
  CutOff textsCutOff_;
  std::uint64_t checkBytesLeft_ = headers_.size();  // for soundHeaderFrom()
  std::string buffer_;  // the message's header, its subfields, then its text
  MessageText text_;
};

}  // namespace

bool recognisesJamBase(const Candidate& candidate) {
  return !candidate.isFolder &&
         takeBase(candidate, jamBaseOf(candidate), candidate.head.starts_with(kSignature),
                  {".jhr", ".jdt", ".jdx"});
}

void readJamBase(const ReadContext& context) {
  if (context.resolution.base) {
    JamBaseReader(context, *context.resolution.base).read();
  } else {
    context.diagnostics.damage(context.name, {"content"}, Fault::baseFileAlone,
                               "a JAM base's .jhr");
  }
}

std::optional<std::string> unopenedJamHeaders(NameResolution& files, const std::string& name) {
  return unopenedMainFile(files, name, {".jdt", ".jdx"}, ".jhr");
}

}  // namespace uptree::mail
