/*
 * Turns a command line into path records. runUptreePaths hands program::runProgram two functions:
 * commandLine, which describes the options and fills Settings from the words given, and
 * writeRecords, which reads the files gathered there one after the other. Settings is what carries
 * the first one's result to the second.
 */
#include "mail/paths_run.h"

#include <optional>
#include <string>
#include <vector>

#include "mail/formats.h"
#include "mail/read_mail.h"
#include "mail/record_writer.h"
#include "program/program_run.h"
#include "version.h"

namespace uptree::mail {

namespace {

// Every option once, in the order the usage text lists them.
constexpr program::Option kOptions[] = {
    {'A', "AREA", "only the messages of this area (its tag, in any case)"},
    {'h', nullptr, "print this help and exit", program::SynopsisPlace::ownBrackets, true},
};

std::string usageText() {
  return program::usageText(
      "uptree-paths " UPTREE_VERSION " - path files for uptree -g from FidoNet mail",
      "uptree-paths", kOptions, "FILE...",
      "Writes \"<area> <number> <path>\" for every echomail message with a PATH in each FILE:\n" +
          formatDescriptions() + ".");
}

struct Settings {
  std::optional<std::string> area;
  std::vector<std::string> files;
};

// Options come first; the words behind them are the files to read.
program::CommandLine commandLine(Settings& settings, Diagnostics& diagnostics) {
  return {
      .options = kOptions,
      .takeOption =
          [&settings](char, const char* area) {
            // The option letter is ignored because -A is the only entry of kOptions that names a
            // value. A repeated -A replaces the area given before.
            settings.area = area;
            return true;
          },
      .takeOperands = program::filesInto(settings.files, diagnostics),
      .usageText = usageText,
  };
}

void writeRecords(const Settings& settings, OutputStream& out, Diagnostics& diagnostics) {
  // The test is whether -A was given, not whether its text is empty.
  const AreaFilter areas = settings.area ? AreaFilter(*settings.area) : AreaFilter();
  RecordWriter writer(out);
  for (const std::string& file : settings.files) {
    readMailFile(file, areas, writer, diagnostics);
    // Looked at after each file: once the output has failed, records of further files could not be
    // written.
    if (out.error() != 0) break;
  }
}

}  // namespace

int runUptreePaths(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  return program::runProgram(argc, argv, out, err, commandLine, writeRecords);
}

}  // namespace uptree::mail
