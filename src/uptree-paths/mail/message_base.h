#pragma once

// A message base of several files beside each other (JAM and Squish bases), named
// <stem>.<extension>, and the base may be named by any of them (or, for JAM, by the stem
// alone). Fields and texts are read from a file at offsets that have been checked against its
// size, into one buffer that the reader reuses from message to message.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "io/random_access_file.h"
#include "mail/format_reader.h"

namespace uptree::mail {

// The stem of `name` when it ends with one of `extensions` (each ".xyz" in lower case),
// compared without regard to ASCII case.
std::optional<BaseStem> stemOf(std::string_view name,
                               std::initializer_list<std::string_view> extensions);

// `name` as the stem of a base named by its name alone: when <name><extension> (".xyz" in
// lower case) opens, in lower case or in capitals.
std::optional<BaseStem> stemOfBaseName(NameResolution& files, const std::string& name,
                                       std::string_view extension);

// The base's file with `extension` (".xyz" in lower case): in capitals when `upperCase`, or in
// the other case when only that one opens.
std::string fileOf(NameResolution& files, const BaseStem& base, std::string_view extension);

// The base's file with `mainExtension` (".jhr", ".sqd"), which it cannot do without, when that
// file does not open although `name` leads to it: `name` is another of the base's files (one of
// `otherExtensions`) and there, or no file `name` is there and its stem has that file beside it
// in some form (a folder, say). Its name as found, else nothing.
std::optional<std::string> unopenedMainFile(NameResolution& files, const std::string& name,
                                            std::initializer_list<std::string_view> otherExtensions,
                                            std::string_view mainExtension);

// The base's name as records carry it: the stem without its folder.
std::string baseNameOf(const BaseStem& base);

// True when the file `name` begins with the bytes `signature`.
bool fileBeginsWith(NameResolution& files, const std::string& name, std::string_view signature);

// Recognition's end for a base format: takes the candidate when `found` is the base it stands
// for, or when it was named (not found in a folder) and `frontIsMainFile`, the base's main file
// under a name that may not lead to its siblings (its reader says so); a name with one of
// `extensions` is then the base's, whatever its main file holds (its reader tells that).
bool takeBase(const Candidate& candidate, std::optional<BaseStem> found, bool frontIsMainFile,
              std::initializer_list<std::string_view> extensions);

// True when `count` bytes from `offset` lie inside a file of `size` bytes.
inline bool fitsIn(std::uint64_t size, std::uint64_t offset, std::uint64_t count) {
  return offset <= size && count <= size - offset;
}

// One file of a base: its name for the messages, and reads of it through a window of the file,
// so that the small reads of neighbouring headers, frames and index entries cost one system
// call per window rather than one or two each.
class BaseFile {
 public:
  BaseFile(NameResolution& files, std::string name)
      : name_(std::move(name)), file_(files.file(name_)) {}

  const std::string& name() const { return name_; }
  bool isOpen() const { return file_.isOpen(); }
  int error() const { return file_.error(); }
  std::uint64_t size() const { return file_.size(); }

  // Reads `count` bytes at `offset` into `into`; false when fewer came, because the file
  // ended or a read failed (error() says which).
  bool read(std::uint64_t offset, std::size_t count, std::string& into);
  // The first offset at or after `from` where `bytes` stand and that `wanted(offset)` takes,
  // each one offered in order, searched for in the window as it moves forward through the
  // file; nothing when none is taken by the end of the file or a read fails. `wanted` may
  // read the file.
  template <class Wanted>
  std::optional<std::uint64_t> findForward(std::string_view bytes, std::uint64_t from,
                                           Wanted&& wanted);

  static constexpr std::size_t kWindowSize = std::size_t(1) << 16;

 private:
  bool windowHolds(std::uint64_t offset, std::size_t count) const {
    return offset >= windowAt_ && offset - windowAt_ <= window_.size() &&
           count <= window_.size() - (offset - windowAt_);
  }
  // Reads the window from `offset` on: fewer bytes than its size at the end of the file or
  // when a read fails.
  void moveWindowTo(std::uint64_t offset);

  std::string name_;
  RandomAccessFile& file_;
  std::string window_;
  std::uint64_t windowAt_ = 0;
};

template <class Wanted>
std::optional<std::uint64_t> BaseFile::findForward(std::string_view bytes, std::uint64_t from,
                                                   Wanted&& wanted) {
  for (std::uint64_t at = from; fitsIn(size(), at, bytes.size());) {
    if (!windowHolds(at, bytes.size())) {
      moveWindowTo(at);
      if (window_.size() < bytes.size()) return std::nullopt;
    }
    const std::size_t found = std::string_view(window_).find(bytes, at - windowAt_);
    if (found == std::string_view::npos) {
      // Bytes that begin in the window's last few may run on past it.
      at = windowAt_ + window_.size() - (bytes.size() - 1);
      continue;
    }
    at = windowAt_ + found;
    if (wanted(at)) return at;
    ++at;
  }
  return std::nullopt;
}

// What a reader keeps while it reads one base: where its messages go and how many more bytes
// of messages it may read. In a sound base no two messages share a byte, so reading more bytes
// of messages than the files hold means offsets that lead back to messages read before;
// stopping there keeps the work within the size of the base, whatever its offsets say. A
// damaged message may claim bytes of the messages behind it: the bytes that it read are
// counted once, for the message they belong to, so that the damage costs that message alone
// (and the work stays within twice the size of the base).
class BaseReading {
 protected:
  explicit BaseReading(const ReadContext& context) : context_(context) {}

  // Messages that the end of one file cuts off, or that lie behind it: the first is named
  // and the others behind it counted, so that a base cut short costs one line, however many
  // messages it lost. `outsideField` names the offset of a first that lies wholly behind it.
  struct CutOff {
    std::optional<Place> first;
    std::string_view outsideField;
    std::uint64_t behind = 0;
    void add(const Place& where, std::string_view outside = {}) {
      if (first) {
        ++behind;
      } else {
        first = where;
        outsideField = outside;
      }
    }
    Fault fault() const { return outsideField.empty() ? Fault::cutOff : Fault::outsideFile; }
  };
  // The line of `cut` in `file`, with `moreBehind` messages that were not even looked for.
  void reportCutOff(const BaseFile& file, const CutOff& cut, std::uint64_t moreBehind = 0);

  // True when `file` is open; else reports it.
  bool opened(const BaseFile& file);
  // Allows `bytes` of messages to be read; the line when they run out is about
  // `offsetField`, the field that leads to a message, in `headers`, the file it leads into.
  void allowBytes(std::uint64_t bytes, const BaseFile& headers, std::string_view offsetField) {
    bytesLeft_ = bytes;
    headers_ = &headers;
    offsetField_ = offsetField;
  }
  // Reads the base's own header of `size` bytes at the front of `file` into `into`; a file
  // shorter than that is cut off in it. False, after reporting it, when it cannot be read.
  bool readBaseHeader(BaseFile& file, std::size_t size, std::string& into) {
    return readBytes(file, 0, size, into, {"base header"});
  }
  // Reads `count` bytes of a message at `offset` in `file`, which the caller has checked lie
  // inside it, into `into`, as long as they are within what may still be read (spend()).
  // False, after reporting it, when they are not or cannot be read; reading stops then.
  bool readMessageBytes(BaseFile& file, std::uint64_t offset, std::size_t count, std::string& into,
                        const Place& where) {
    return spend(file, offset, count, where) && readBytes(file, offset, count, into, where);
  }
  // The bytes of the last read, which turned out to be a damaged message's: a later read may
  // take them again at no cost, once, as the message they belong to is read.
  void disown() { disowned_ = lastSpent_; }
  // The last read turned out to be no message's: what it took from what may still be read is
  // given back, as if it had not been made. The caller bounds such reads otherwise.
  void giveBack() {
    bytesLeft_ += lastCharge_;
    disowned_ = disownedBefore_;
    lastCharge_ = 0;
  }
  // Reads the `count` bytes of a message's fixed header that the offset field allowBytes()
  // names places at `offset` in `file`, the file it names, behind the base's own header of
  // `baseHeaderSize` bytes. When the offset points into the base header, reports it at `where`;
  // when the header lies behind the end of the file or the end cuts it off, adds `where` to
  // cutOff(); false then, and when reading stops.
  bool readHeaderAt(BaseFile& file, std::uint64_t offset, std::size_t count,
                    std::uint64_t baseHeaderSize, const Place& where, std::string& into);
  bool stopped() const { return stopped_; }
  CutOff& cutOff() { return cutOff_; }

  // Hands each whole entry of the index `file`, `entrySize` bytes, to `entry(bytes, n)` with
  // its position n from 0, until the reader stops; then reports a last entry that the end of
  // the file cuts off. `firstNumber` numbers the entries in the messages.
  template <class Entry>
  void readIndex(BaseFile& file, std::size_t entrySize, std::uint64_t firstNumber, Entry&& entry) {
    const std::uint64_t entries = file.size() / entrySize;
    std::string bytes;
    for (std::uint64_t n = 0; n < entries && !stopped_; ++n) {
      if (!readBytes(file, n * entrySize, entrySize, bytes, {"message", firstNumber + n})) return;
      entry(std::string_view(bytes), n);
    }
    if (!stopped_ && file.size() % entrySize != 0) {
      context_.diagnostics.damage(file.name(), {"message", firstNumber + entries}, Fault::cutOff);
    }
  }

  const ReadContext& context_;

 private:
  // Takes the `count` bytes at `offset` in `file` from what may still be read, those that a
  // damaged message read before (disown()) at no cost; when they are more, reports at `where`
  // that the offsets lead back to an earlier message and stops.
  bool spend(const BaseFile& file, std::uint64_t offset, std::uint64_t count, const Place& where);
  // Reads `count` bytes at `offset` into `into`. When fewer come, reports a read error or the
  // file cut off at `where` and stops.
  bool readBytes(BaseFile& file, std::uint64_t offset, std::size_t count, std::string& into,
                 const Place& where);

  // Bytes `from` up to `to` of one file.
  struct Stretch {
    const BaseFile* file = nullptr;
    std::uint64_t from = 0;
    std::uint64_t to = 0;
  };

  std::uint64_t bytesLeft_ = 0;
  const BaseFile* headers_ = nullptr;
  std::string_view offsetField_;
  Stretch lastSpent_;  // of the last read, what it took from bytesLeft_
  Stretch disowned_;   // what a damaged message took, not yet taken again
  // Of the last read, what it took from bytesLeft_ and what was disowned before it.
  std::uint64_t lastCharge_ = 0;
  Stretch disownedBefore_;
  bool stopped_ = false;
  CutOff cutOff_;  // in the file that holds the messages' headers
};

}  // namespace uptree::mail
