#include "mail/read_mail.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "io/folder_listing.h"
#include "io/random_access_file.h"
#include "mail/formats.h"

namespace uptree::mail {

namespace {

// A ZIP archive or an ARC archive (its mark, then a method and a name of at most 12 bytes
// ended by NUL): the bundles in which inbounds receive their packets.
bool isMailBundle(std::string_view head) {
  if (head.starts_with(std::string_view("PK\x03\x04", 4))) return true;
  constexpr std::size_t kArcNameSize = 13;
  if (head.size() < 2 + kArcNameSize || head[0] != '\x1A') return false;
  const auto method = static_cast<unsigned char>(head[1]);
  return method >= 1 && method <= 20 &&
         head.substr(2, kArcNameSize).find('\0') != std::string_view::npos;
}

const FormatReader* readerOf(const Candidate& candidate) {
  for (const bool last : {false, true}) {
    for (const FormatReader& reader : formatReaders()) {
      if (reader.askedLast == last && reader.recognises(candidate)) return &reader;
    }
  }
  return nullptr;
}

// The main file of a base that `name` leads to and that does not open, of any format.
std::optional<std::string> unopenedMainFile(NameResolution& files, const std::string& name) {
  for (const FormatReader& reader : formatReaders()) {
    if (reader.unopenedMainFile == nullptr) continue;
    if (std::optional<std::string> main = reader.unopenedMainFile(files, name)) return main;
  }
  return std::nullopt;
}

// What a file holds when it is mail of no format that can be read.
void reportOtherContent(NameResolution& files, const std::string& name,
                        const RandomAccessFile& file, std::string_view head,
                        Diagnostics& diagnostics) {
  if (file.kind() == RandomAccessFile::Kind::other) {
    diagnostics.damage(name, {"content"}, Fault::notAFile);
  } else if (const std::optional<std::string> main = unopenedMainFile(files, name)) {
    diagnostics.cannotOpen(*main, files.file(*main).error());
  } else if (!file.isOpen()) {
    diagnostics.cannotOpen(name, file.error());
  } else if (head.empty()) {
    diagnostics.damage(name, {"content"}, Fault::empty);
  } else if (isMailBundle(head)) {
    diagnostics.damage(name, {"content"}, Fault::mailBundle);
  } else {
    diagnostics.damage(name, {"content"}, Fault::unknownFormat, formatNames());
  }
}

// Reads the file `name` with the reader that recognises it, from the bytes read for that; a
// file of no format gets its line unless it was found in a folder and is no bundle. True when
// the file is mail.
bool readFile(const std::string& name, bool listed, const AreaFilter& areas, RecordSink& records,
              Diagnostics& diagnostics) {
  RandomAccessFile file(name, RandomAccessFile::Pipes::readFrontToBack);
  char head[Candidate::kHeadSize];
  const std::size_t headSize = file.readAt(0, head, sizeof head);
  const std::string_view front(head, headSize);
  const bool opened =
      file.kind() == RandomAccessFile::Kind::regular || file.kind() == RandomAccessFile::Kind::pipe;
  if (opened && file.error() != 0) {
    diagnostics.readError(name, {"content"}, file.error());
    return true;
  }
  NameResolution resolution(name, &file);
  const Candidate candidate{name, false, front, listed, resolution};
  if (const FormatReader* reader = readerOf(candidate)) {
    reader->read({name, areas, records, diagnostics, resolution, &file, front});
    return true;
  }
  if (listed && file.isOpen() && !isMailBundle(front)) return false;
  reportOtherContent(resolution, name, file, front, diagnostics);
  return true;
}

}  // namespace

void readFolderOfMail(const ReadContext& context) {
  std::vector<std::string> names;
  const int error =
      forEachRegularFile(context.name, [&](std::string_view name) { names.emplace_back(name); });
  if (error != 0) {
    context.diagnostics.cannotOpen(context.name, error);
    return;
  }
  std::sort(names.begin(), names.end());
  bool anyMail = false;
  for (const std::string& name : names) {
    anyMail = readFile(pathInFolder(context.name, name), true, context.areas, context.records,
                       context.diagnostics) ||
              anyMail;
  }
  if (!anyMail) context.diagnostics.noMail(context.name);
}

void readMailFile(const std::string& name, const AreaFilter& areas, RecordSink& records,
                  Diagnostics& diagnostics) {
  if (!isFolder(name)) {
    readFile(name, false, areas, records, diagnostics);
    return;
  }
  NameResolution resolution(name, nullptr);
  if (const FormatReader* reader = readerOf({name, true, {}, false, resolution})) {
    reader->read({name, areas, records, diagnostics, resolution});
  }
}

}  // namespace uptree::mail
