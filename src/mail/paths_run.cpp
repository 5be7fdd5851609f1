/*
 * Turns the command line into settings, then reads each named file in turn, with records going to
 * one stream and complaints to the other. The streams are tied to each other before anything is
 * written, and one area filter and one writer serve all the files. The exit status is taken from
 * the diagnostics after the output is closed, because closing can itself report a write error.
 */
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

std::string asWritten(const char* name) {
  return name;
}

std::string usageText() {
  std::string text =
      "uptree-paths " UPTREE_VERSION " - path files for uptree -g from FidoNet mail\n";
  text += "Usage: uptree-paths " + program::synopsisOf(kOptions, asWritten) + " FILE...\n\n";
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

enum class ParseResult { run, usage, error };

// Options come first; the words behind them are the files to read.
ParseResult parseOptions(int argc, const char* const* argv, Settings& settings,
                         Diagnostics& diagnostics) {
  const program::ParsedOptions parsed = program::parseOptions(
      argc, argv, kOptions,
      [&](char, const char* area) {
        // Only -A arrives here, since -h ends the parsing by itself. A repeated -A replaces the
        // earlier area.
        settings.area = area;
        return true;
      },
      diagnostics);
  if (parsed.end == program::OptionsEnd::usageAsked) return ParseResult::usage;
  if (parsed.end == program::OptionsEnd::optionError) return ParseResult::error;
  // For "-A X one two" the first operand is word 3, which leaves "one" and "two" as the files.
  settings.files.assign(argv + parsed.firstOperand, argv + argc);
  if (settings.files.empty()) {
    diagnostics.noFiles();
    return ParseResult::error;
  }
  return ParseResult::run;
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
    case ParseResult::usage:
      out.write(usageText());
      closeOutput(out, err, diagnostics);
      return diagnostics.anyFileFault() ? kStatusFaultyInput : kStatusRecordsWritten;
    case ParseResult::error:
      err.flush();
      return kStatusUsageError;
    case ParseResult::run:
      break;
  }
  // Without -A the filter is default-constructed; an area that was given, even an empty one, is
  // passed on to it.
  const AreaFilter areas = settings.area ? AreaFilter(*settings.area) : AreaFilter();
  RecordWriter writer(out);
  for (const std::string& file : settings.files) {
    readMailFile(file, areas, writer, diagnostics);
    // Once the output has failed, further records could not be delivered, so the remaining files
    // are left unread. The closing below still runs and deals with the error.
    if (out.error() != 0) break;
  }
  closeOutput(out, err, diagnostics);
  return diagnostics.anyFileFault() ? kStatusFaultyInput : kStatusRecordsWritten;
}

}  // namespace uptree::mail
