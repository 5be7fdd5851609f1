#pragma once

// The contract between uptree-paths and its format readers (packets, *.MSG folders, JAM and
// Squish bases). A reader is two functions, registered in formats.cpp:
//
//   recognises(const Candidate&)  true when the name given on the command line is a file (or
//                                 folder, or base) of its format, decided from the content
//                                 (signatures, header sizes), the name only as a hint;
//   read(const ReadContext&)      reads it message by message and hands on every echomail
//                                 message with offerMessage(), in file order.
//
// Readers treat their input as hostile: no read outside the file (RandomAccessFile::readAt
// returns what is there), no allocation sized by a field that has not been checked against
// the file's size, no loop over offsets that can come back. A damaged or cut-off message gives
// one Messages::damage line; what was offered before stays; the reader goes on with the next
// message where the format says where that is, else it returns. Memory stays bounded by the
// largest message: one message is in memory at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/random_access_file.h"
#include "mail/messages.h"

namespace uptree::mail {

// One echomail message as the output carries it.
struct PathRecord {
  std::string_view area;  // the AREA tag, or the base's or folder's name
  std::uint64_t number;   // the number the base gives the message; a packet's count from 1
  std::string_view path;  // the PATH lines joined in order with single spaces
};

// Where the records go: the record writer in a run, a list in the tests.
class RecordSink {
 public:
  virtual void take(const PathRecord& record) = 0;

 protected:
  ~RecordSink() = default;
};

// The -A option: one area, its tag compared without regard to ASCII case, given as it is or in
// the safe form that records write it in ("AREA:5020.LOCAL"); or every area.
class AreaFilter {
 public:
  AreaFilter() = default;
  explicit AreaFilter(std::string tag);
  bool keeps(std::string_view area) const;

 private:
  std::string tag_;
  std::optional<std::string> safeFormTag_;  // the tag that `tag_` stands for in the safe form
  bool all_ = true;
};

// What a reader is given.
struct ReadContext {
  const std::string& name;  // the FILE argument as given; the <file> of its messages
  const AreaFilter& areas;  // readers of one-area bases may skip a base that it drops
  RecordSink& records;
  Messages& messages;
  // The named file, open, and the bytes read from its front (the candidate's head); null for
  // a folder. A pipe can only be read on from there.
  RandomAccessFile* file = nullptr;
  std::string_view head = {};
};

// What recognition is given: the name, whether it is a folder, and the first bytes of the
// named file (up to kHeadSize; empty for a folder or a name that does not open).
struct Candidate {
  static constexpr std::size_t kHeadSize = 512;
  const std::string& name;
  bool isFolder;
  std::string_view head;
  // Found in a folder of mail rather than named: a base is taken by its main file alone (the
  // .jhr, the .sqd), so that it is read once, and no name stands for more than itself.
  bool listed = false;
};

// Hands one message on. Messages without a path (netmail) and areas the filter drops are
// passed over; a path word that uptree -g would not read as an address is reported as
// damage at "message <number>" and the message is passed over.
void offerMessage(const ReadContext& context, const PathRecord& record);

struct FormatReader {
  std::string_view format;
  bool (*recognises)(const Candidate& candidate);
  void (*read)(const ReadContext& context);
};

}  // namespace uptree::mail
