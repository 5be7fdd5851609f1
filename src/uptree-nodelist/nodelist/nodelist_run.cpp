#include "nodelist/nodelist_run.h"

#include <memory>
#include <optional>

#include "io/output_file.h"
#include "nodelist/hierarchy.h"
#include "nodelist/options.h"
#include "nodelist/read_nodelist.h"

namespace uptree::nodelist {

namespace {

// The info list's file and the stream that writes it, when one is asked for.
struct InfoList {
  explicit InfoList(const std::string& path) : file(path), stream(file.descriptor()) {}
  OutputFile file;
  OutputStream stream;
};

// The info list, written when it could be created; its lines are reported in `diagnostics`.
std::unique_ptr<InfoList> createInfoList(const Settings& settings, Diagnostics& diagnostics) {
  if (!settings.infoFile) return nullptr;
  auto info = std::make_unique<InfoList>(*settings.infoFile);
  if (info->file.error() == 0) return info;
  diagnostics.cannotCreate(*settings.infoFile, info->file.error());
  return nullptr;
}

// Puts the info list in place once every file was read and all of it written; otherwise the
// file that was there stays.
void finishInfoList(InfoList& info, bool readWhole, const std::string& file,
                    Diagnostics& diagnostics) {
  info.stream.flush();
  if (info.stream.error() != 0) return diagnostics.writeError(file, info.stream.error());
  if (readWhole && !info.file.commit()) diagnostics.writeError(file, info.file.error());
}

void readAll(const Settings& settings, OutputStream& out, Diagnostics& diagnostics) {
  const std::unique_ptr<InfoList> info = createInfoList(settings, diagnostics);
  ListWriter writer(out, info ? &info->stream : nullptr);
  // The word is read only for an info list that is written.
  const std::optional<WordField> word =
      info ? std::optional(settings.word.value_or(WordField::host)) : std::nullopt;
  Hierarchy hierarchy(settings.part, word, writer, diagnostics);
  bool readWhole = true;
  for (const std::string& file : settings.files) {
    readNodelist(file, hierarchy, diagnostics);
    readWhole = out.error() == 0 && (!info || info->stream.error() == 0);
    if (!readWhole) break;
  }
  if (!hierarchy.rootFound() && settings.part.kind != Part::Kind::whole)
    diagnostics.partMissing(settings.part.description());
  if (info) finishInfoList(*info, readWhole, *settings.infoFile, diagnostics);
}

}  // namespace

int runUptreeNodelist(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  return program::runProgram(argc, argv, out, err, commandLine, readAll);
}

}  // namespace uptree::nodelist
