#include "mail/paths_run.h"

#include <optional>
#include <string>
#include <vector>

#include "mail/read_mail.h"
#include "mail/record_writer.h"
#include "version.h"

namespace uptree::mail {

namespace {

// The options and the usage text, together so they cannot drift apart.
constexpr std::string_view kUsage =
    "uptree-paths " UPTREE_VERSION
    " - path files for uptree -g from FidoNet mail\n"
    "Usage: uptree-paths [-h] [-A AREA] FILE...\n"
    "\n"
    "Writes \"<area> <number> <path>\" for every echomail message with a PATH in each FILE:\n"
    "a packet (*.pkt), a folder of *.MSG files, a JAM base or a Squish base.\n"
    "\n"
    " -A AREA  only the messages of this area (its tag, in any case)\n"
    " -h       print this help and exit\n";

struct Settings {
  std::optional<std::string> area;
  std::vector<std::string> files;
  bool showUsage = false;
};

enum class ParseResult { run, usage, error };

// Options come first, as single letters that may be grouped; "-A" takes the rest of its word
// or the next word. The first word that is not an option, or "--", ends them.
ParseResult parseOptions(int argc, const char* const* argv, Settings& settings,
                         Messages& messages) {
  int index = 1;
  for (; index < argc; ++index) {
    const std::string_view word = argv[index];
    if (word == "--") {
      ++index;
      break;
    }
    if (word.size() < 2 || word.front() != '-') break;
    for (std::size_t at = 1; at < word.size(); ++at) {
      const char letter = word[at];
      if (letter == 'h') return ParseResult::usage;
      if (letter != 'A') {
        messages.invalidOption(letter);
        return ParseResult::error;
      }
      if (at + 1 < word.size()) {
        settings.area = std::string(word.substr(at + 1));
      } else if (index + 1 < argc) {
        settings.area = argv[++index];
      } else {
        messages.missingArgument(letter);
        return ParseResult::error;
      }
      break;
    }
  }
  for (; index < argc; ++index) settings.files.emplace_back(argv[index]);
  if (settings.files.empty()) {
    messages.noFiles();
    return ParseResult::error;
  }
  return ParseResult::run;
}

void closeOutput(OutputStream& out, OutputStream& err, Messages& messages) {
  out.flush();
  if (out.error() != 0 && !out.readerGone()) messages.writeError(out.error());
  err.flush();
}

}  // namespace

int runUptreePaths(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  out.tie(err);
  err.tie(out);
  Messages messages(err);
  Settings settings;
  switch (parseOptions(argc, argv, settings, messages)) {
    case ParseResult::usage:
      out.write(kUsage);
      closeOutput(out, err, messages);
      return messages.anyFileFault() ? kStatusFaultyInput : kStatusRecordsWritten;
    case ParseResult::error:
      err.flush();
      return kStatusUsageError;
    case ParseResult::run:
      break;
  }
  const AreaFilter areas = settings.area ? AreaFilter(*settings.area) : AreaFilter();
  RecordWriter writer(out);
  for (const std::string& file : settings.files) {
    readMailFile(file, areas, writer, messages);
    if (out.error() != 0) break;
  }
  closeOutput(out, err, messages);
  return messages.anyFileFault() ? kStatusFaultyInput : kStatusRecordsWritten;
}

}  // namespace uptree::mail
