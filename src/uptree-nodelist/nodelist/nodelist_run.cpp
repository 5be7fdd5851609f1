#include "nodelist/nodelist_run.h"

#include <memory>

#include "io/output_file.h"
#include "nodelist/hierarchy.h"
#include "nodelist/options.h"
#include "nodelist/read_nodelist.h"
#include "program/output_closing.h"

namespace uptree::nodelist {

namespace {

// The info list's file and the stream that writes it, when one is asked for.
struct InfoList {
  explicit InfoList(const std::string& path) : file(path), stream(file.descriptor()) {}
  OutputFile file;
  OutputStream stream;
};

int statusOf(const Diagnostics& diagnostics) {
  return diagnostics.anyFault() ? kStatusFaultyInput : kStatusListsWritten;
}

void closeOutput(OutputStream& out, OutputStream& err, Diagnostics& diagnostics) {
  program::closeOutput(out, err, [&](int error) { diagnostics.writeError(error); });
}

int readAll(const Settings& settings, OutputStream& out, OutputStream& err,
            Diagnostics& diagnostics) {
  std::unique_ptr<InfoList> info;
  if (settings.infoFile) {
    info = std::make_unique<InfoList>(*settings.infoFile);
    if (info->file.error() != 0) {
      diagnostics.cannotCreate(*settings.infoFile, info->file.error());
      return kStatusFaultyInput;
    }
  }
  ListWriter writer(out, info ? &info->stream : nullptr);
  Hierarchy hierarchy(settings.part, settings.word.value_or(WordField::host), writer, diagnostics);
  for (const std::string& file : settings.files) {
    readNodelist(file, hierarchy, diagnostics);
    if (out.error() != 0 || (info && info->stream.error() != 0)) break;
  }
  if (!hierarchy.rootFound() && settings.part.kind != Part::Kind::whole)
    diagnostics.partMissing(settings.part.description());
  if (info) {
    info->stream.flush();
    if (info->stream.error() != 0) diagnostics.writeError(*settings.infoFile, info->stream.error());
  }
  closeOutput(out, err, diagnostics);
  return statusOf(diagnostics);
}

int runOptions(int argc, const char* const* argv, OutputStream& out, OutputStream& err,
               Diagnostics& diagnostics) {
  Settings settings;
  switch (parseOptions(argc, argv, settings, diagnostics)) {
    case program::OptionsEnd::usageAsked:
      out.write(usageText());
      closeOutput(out, err, diagnostics);
      return statusOf(diagnostics);
    case program::OptionsEnd::optionError:
      return kStatusUsageError;
    case program::OptionsEnd::operands:
      break;
  }
  return readAll(settings, out, err, diagnostics);
}

}  // namespace

int runUptreeNodelist(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  out.tie(err);
  err.tie(out);
  Diagnostics diagnostics(err);
  const int status = runOptions(argc, argv, out, err, diagnostics);
  err.flush();
  return status;
}

}  // namespace uptree::nodelist
