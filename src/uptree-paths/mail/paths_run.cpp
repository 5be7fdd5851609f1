#include "mail/paths_run.h"

#include <optional>
#include <string>
#include <vector>

#include "mail/formats.h"
#include "mail/read_mail.h"
#include "mail/record_writer.h"
#include "program/option_parser.h"
#include "program/output_closing.h"
#include "version.h"

namespace uptree::mail {

namespace {

// Every option once, in the order the usage text lists them.
constexpr program::Option kOptions[] = {
    {'A', "AREA", "only the messages of this area (its tag, in any case)"},
    {'h', nullptr, "print this help and exit", program::SynopsisPlace::ownBrackets, true},
};

std::string usageText() {
  std::string text =
      "uptree-paths " UPTREE_VERSION " - path files for uptree -g from FidoNet mail\n";
  text += "Usage: uptree-paths " + program::synopsisOf(kOptions) + " FILE...\n\n";
  text +=
      "Writes \"<area> <number> <path>\" for every echomail message with a PATH in each FILE:\n";
  text += formatDescriptions() + ".\n\n";
  text += program::optionLines(kOptions);
  return text;
}

struct Settings {
  std::optional<std::string> area;
  std::vector<std::string> files;
};

// Options come first; the words behind them are the files to read.
program::OptionsEnd parseOptions(int argc, const char* const* argv, Settings& settings,
                                 Diagnostics& diagnostics) {
  const program::ParsedOptions parsed = program::parseOptions(
      argc, argv, kOptions,
      [&](char, const char* area) {
        settings.area = area;
        return true;
      },
      diagnostics);
  if (parsed.end != program::OptionsEnd::operands) return parsed.end;
  settings.files.assign(argv + parsed.firstOperand, argv + argc);
  if (settings.files.empty()) {
    diagnostics.noFiles();
    return program::OptionsEnd::optionError;
  }
  return program::OptionsEnd::operands;
}

void closeOutput(OutputStream& out, OutputStream& err, Diagnostics& diagnostics) {
  program::closeOutput(out, err, [&](int error) { diagnostics.writeError(error); });
}

}  // namespace

int runUptreePaths(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  out.tie(err);
  err.tie(out);
  Diagnostics diagnostics(err);
  Settings settings;
  switch (parseOptions(argc, argv, settings, diagnostics)) {
    case program::OptionsEnd::usageAsked:
      out.write(usageText());
      closeOutput(out, err, diagnostics);
      return diagnostics.anyFileFault() ? kStatusFaultyInput : kStatusRecordsWritten;
    case program::OptionsEnd::optionError:
      err.flush();
      return kStatusUsageError;
    case program::OptionsEnd::operands:
      break;
  }
  const AreaFilter areas = settings.area ? AreaFilter(*settings.area) : AreaFilter();
  RecordWriter writer(out);
  for (const std::string& file : settings.files) {
    readMailFile(file, areas, writer, diagnostics);
    if (out.error() != 0) break;
  }
  closeOutput(out, err, diagnostics);
  return diagnostics.anyFileFault() ? kStatusFaultyInput : kStatusRecordsWritten;
}

}  // namespace uptree::mail
