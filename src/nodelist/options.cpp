/*
 * Walks the command line once, option by option, and fills Settings as it goes. Each argument is
 * checked and stored by takeArgument, which reports what it refuses, and the first error ends the
 * walk. Rules that tie several settings together are checked only after the walk, so options may
 * come in any order.
 */
#include "nodelist/options.h"

#include <algorithm>

#include "version.h"

namespace uptree::nodelist {

namespace {

constexpr std::string_view kUsage =
    "uptree-nodelist " UPTREE_VERSION
    " - link lists and info lists for uptree from the FidoNet nodelist\n"
    "Usage: uptree-nodelist [-h] [-z ZONE | -r Z:R | -n Z:N | -a ADDRESS]\n"
    "                       [-i FILE [-w FIELD]] NODELIST...\n"
    "\n"
    "Writes the tree that each NODELIST (a nodelist, a segment or a point list) defines as a\n"
    "link list for uptree -f: \"<uplink> <downlink>\", one to a line.\n"
    "\n"
    " -z ZONE     only this zone\n"
    " -r Z:R      only this region\n"
    " -n Z:N      only this net\n"
    " -a ADDRESS  only this entry and the entries under it\n"
    " -i FILE     also write the info list for uptree -i into FILE\n"
    " -w FIELD    the info list's word: host (each entry's internet host, the default),\n"
    "             system, place or sysop\n"
    " -h          print this help and exit\n";

// The letters that need an argument. Apart from h, a letter missing here is refused as invalid.
constexpr std::string_view kArgumentLetters = "zrnaiw";

std::optional<WordField> wordFieldNamed(std::string_view name) {
  if (name == "host") return WordField::host;
  if (name == "system") return WordField::system;
  if (name == "place") return WordField::place;
  if (name == "sysop") return WordField::sysop;
  return std::nullopt;
}

// Reads the argument of a part's letter into `part`: a zone, zone:region, zone:net, or an
// address zone:net/node with or without .point.
bool readPart(char letter, std::string_view value, Part& part) {
  std::int32_t n[4] = {};
  switch (letter) {
    case 'z':
      // A zone's root repeats the zone as its net: "-z 2" gives Address(2, 2, 0, 0), where "-r
      // 2:24" gives Address(2, 24, 0, 0).
      part.kind = Part::Kind::zone;
      if (!readNumber(value, n[0])) return false;
      part.root = Address(n[0], n[0], 0, 0);
      return true;
    case 'r':
    case 'n':
      part.kind = letter == 'r' ? Part::Kind::region : Part::Kind::net;
      if (!readNumbers(value, ":", n)) return false;
      part.root = Address(n[0], n[1], 0, 0);
      return true;
    default:
      part.kind = Part::Kind::subtree;
      // Only -a comes here. The form with a point is tried first, so "2:280/464.1" fits at once
      // and "2:280/464" is read by the second attempt.
      if (!readNumbers(value, ":/.", n) && !readNumbers(value, ":/", n)) return false;
      part.root = Address(n[0], n[1], n[2], n[3]);
      return true;
  }
}

bool takeArgument(char letter, std::string_view value, Settings& settings,
                  Diagnostics& diagnostics) {
  if (letter == 'i') {
    // A repeated -i replaces the earlier name.
    settings.infoFile = std::string(value);
    return true;
  }
  if (letter == 'w') {
    settings.word = wordFieldNamed(value);
    if (!settings.word) diagnostics.badArgument(letter, value);
    return settings.word.has_value();
  }
  // Any kind but whole means that a part was chosen before. One run takes one part, so a second is
  // refused even when it repeats the first.
  if (settings.part.kind != Part::Kind::whole) {
    diagnostics.severalParts();
    return false;
  }
  if (readPart(letter, value, settings.part)) return true;
  diagnostics.badArgument(letter, value);
  return false;
}

}  // namespace

std::string_view usageText() {
  return kUsage;
}

ParseResult parseOptions(int argc, const char* const* argv, Settings& settings,
                         Diagnostics& diagnostics) {
  int index = 1;
  while (index < argc) {
    const std::string_view word = argv[index];
    // A lone "-" is too short for an option and counts as the first file.
    if (word.size() < 2 || word.front() != '-') break;
    ++index;
    if (word == "--") break;
    const char letter = word[1];
    if (letter == 'h') return ParseResult::usage;
    if (kArgumentLetters.find(letter) == std::string_view::npos) {
      diagnostics.invalidOption(letter);
      return ParseResult::error;
    }
    std::string_view value = word.substr(2);
    // The index is already past the option's word, so reaching argc means that no next word is
    // left to serve as the argument.
    if (value.empty() && index == argc) {
      diagnostics.missingArgument(letter);
      return ParseResult::error;
    }
    // The next word is taken whatever it looks like: in "-i -w" the file is named "-w". With "-z2"
    // the value is already there and no word is used up.
    if (value.empty()) value = argv[index++];
    if (!takeArgument(letter, value, settings, diagnostics)) return ParseResult::error;
  }
  settings.files.assign(argv + index, argv + argc);
  // Checked here and not when -w is met, because -i may follow it.
  if (settings.word && !settings.infoFile) {
    diagnostics.wordWithoutInfoList();
    return ParseResult::error;
  }
  if (settings.files.empty()) {
    diagnostics.noFiles();
    return ParseResult::error;
  }
  // The info list is made anew before anything is read: it must not be one of the nodelists.
  if (settings.infoFile && std::find(settings.files.begin(), settings.files.end(),
                                     *settings.infoFile) != settings.files.end()) {
    diagnostics.infoListIsANodelist(*settings.infoFile);
    return ParseResult::error;
  }
  return ParseResult::run;
}

}  // namespace uptree::nodelist
