#pragma once

// The contract between uptree-paths and its format readers (packets, *.MSG folders, JAM and
// Squish bases), stated here and nowhere else. A reader is two functions, declared in its
// <format>_reader.h and listed once, with its names, in formats.cpp:
//
//   recognises(const Candidate&)  true when the name given on the command line is a file (or
//                                 folder, or base) of its format, decided from the content
//                                 (signatures, header sizes, fields that must agree), the name
//                                 only as a hint. A name may stand for more than itself (a
//                                 base named by its stem, a JAM base by its .jdt): the reader
//                                 opens the files it stands for. A `listed` candidate was
//                                 found in a folder of mail: a base is taken by its main file
//                                 only, so that it is read once. Recognition reads little and
//                                 reports nothing; the base it finds a name to stand for it
//                                 leaves in the candidate's NameResolution.
//   read(const ReadContext&)      reads it message by message, feeds each text to a
//                                 MessageText (message_text.h) and hands every message on with
//                                 offerMessage(), in file order. The named file comes open,
//                                 with the bytes read from its front (a pipe cannot give them
//                                 again), and so does what recognition found. The record
//                                 writer makes the tag safe; readers hand it on as they found
//                                 it.
//
// A name is resolved once and each file it leads to opened once: recognition and reading open
// files through the NameResolution, which keeps them open while the name is read. Files are
// opened with io/random_access_file.h and folders listed with io/folder_listing.h; nothing
// else talks to the system. Readers treat their input as hostile: no read outside the
// file (RandomAccessFile::readAt returns what is there), no allocation sized by a field that
// has not been checked against the file's size, no loop over offsets without a bound on its
// steps (a chain of offsets can lead back to itself). One line per fault, not per message,
// through context.diagnostics, naming the file the fault is in: a damaged message is one line,
// a file cut off one line for all the messages behind the cut (BaseReading::CutOff), an index
// that cannot be used one line before the messages are found without it. The reader picks the
// Fault, the wording is diagnostics.cpp's. What was offered before stays; the reader goes on with
// the next message where the format says where that is, else it returns. Memory stays bounded by
// the largest message: one message is in memory at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/random_access_file.h"
#include "mail/diagnostics.h"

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

// A name split into a base's stem and the case of its extension.
struct BaseStem {
  std::string stem;
  bool upperCase = false;  // the extension was written in capitals: so are its siblings'
};

// What one name on the command line was found to stand for, from its recognition to the end
// of its reading: the files it leads to, each opened on the first request for it and the same
// open file on every later one, and the base it stands for.
class NameResolution {
 public:
  // `named` is the named file, opened for reading front to back; null for a folder.
  NameResolution(const std::string& name, RandomAccessFile* named) : name_(name), named_(named) {}

  // The file `name`, open or with the error of its opening. The named file is that file
  // itself unless it is a pipe, which cannot be read at any offset: asked for by name, a pipe
  // is opened again the way a base's files are, which refuses it.
  RandomAccessFile& file(const std::string& name);

  // The base that recognition found the name to stand for.
  std::optional<BaseStem> base;

 private:
  const std::string& name_;
  RandomAccessFile* named_;
  std::vector<std::pair<std::string, std::unique_ptr<RandomAccessFile>>> opened_;
};

// What a reader is given.
struct ReadContext {
  const std::string& name;  // the FILE argument as given; the <file> of its messages
  const AreaFilter& areas;  // readers of one-area bases may skip a base that it drops
  RecordSink& records;
  Diagnostics& diagnostics;
  NameResolution& resolution;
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
  bool listed;
  NameResolution& resolution;
};

// Hands one message on. Messages without a path (netmail) and areas the filter drops are
// passed over; a path word that uptree -g would not read as an address is reported as
// damage at "message <number>" and the message is passed over.
void offerMessage(const ReadContext& context, const PathRecord& record);

struct FormatReader {
  std::string_view name;       // in the line about a FILE of no known format: "a JAM base"
  std::string_view described;  // in the usage text: "a packet (*.pkt)"
  // A format whose files have no signature of their own is asked only when every other
  // format has said no.
  bool askedLast;
  bool (*recognises)(const Candidate& candidate);
  void (*read)(const ReadContext& context);
  // For a format of several files, asked about a name that no reader took: the file that
  // `name` leads to and that does not open (a base's main file), so that the line names what
  // is missing; nothing when there is none. Null for a format of one file.
  std::optional<std::string> (*unopenedMainFile)(NameResolution& files,
                                                 const std::string& name) = nullptr;
};

}  // namespace uptree::mail
