#include "nodelist/options.h"

#include <algorithm>

#include "address/address_reader.h"
#include "io/output_file.h"
#include "program/option_parser.h"
#include "version.h"

namespace uptree::nodelist {

namespace {

// Every option once, in the order the usage text lists them.
constexpr program::Option kOptions[] = {
    {'z', "ZONE", "only this zone"},
    {'r', "Z:R", "only this region", program::SynopsisPlace::choice},
    {'n', "Z:N", "only this net", program::SynopsisPlace::choice},
    {'a', "ADDRESS", "only this entry and the entries under it", program::SynopsisPlace::choice},
    {'i', "FILE", "also write the info list for uptree -i into FILE"},
    {'w', "FIELD",
     "the info list's word: host (each entry's internet host, the default),\n"
     "system, place or sysop",
     program::SynopsisPlace::nested},
    {'h', nullptr, "print this help and exit", program::SynopsisPlace::ownBrackets, true},
};

// "Usage: uptree-nodelist" and the synopsis, its groups of brackets and the operand wrapped
// to lines of at most 80 columns, each further line indented to the first group.
std::string usageLines() {
  constexpr std::string_view kStart = "Usage: uptree-nodelist";
  constexpr std::size_t kMostColumns = 80;
  std::vector<std::string> words = program::synopsisGroups(kOptions);
  words.push_back("NODELIST...");
  std::string lines;
  std::string line(kStart);
  for (const std::string& word : words) {
    if (line.size() > kStart.size() && line.size() + 1 + word.size() > kMostColumns) {
      lines += line + '\n';
      line.assign(kStart.size(), ' ');
    }
    line += ' ' + word;
  }
  return lines + line + '\n';
}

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
  std::optional<Address> root;
  switch (letter) {
    case 'z':
      part.kind = Part::Kind::zone;
      if (const std::optional<std::int32_t> zone = readFidoNumber(value))
        root = Address(*zone, *zone, 0, 0);
      break;
    case 'r':
    case 'n':
      part.kind = letter == 'r' ? Part::Kind::region : Part::Kind::net;
      root = readZoneAndNet(value);
      break;
    default:
      part.kind = Part::Kind::subtree;
      root = readZonedAddress(value, PointPart::allowed);
  }
  if (root) part.root = *root;
  return root.has_value();
}

// Takes the argument of an option; false, with its line written, when it is refused.
bool takeArgument(char letter, std::string_view value, Settings& settings,
                  Diagnostics& diagnostics) {
  if (letter == 'i') {
    settings.infoFile = std::string(value);
    return true;
  }
  if (letter == 'w') {
    settings.word = wordFieldNamed(value);
    if (!settings.word) diagnostics.badArgument(letter, value);
    return settings.word.has_value();
  }
  if (settings.part.kind != Part::Kind::whole) {
    diagnostics.severalParts();
    return false;
  }
  if (readPart(letter, value, settings.part)) return true;
  diagnostics.badArgument(letter, value);
  return false;
}

}  // namespace

std::string usageText() {
  std::string text = "uptree-nodelist " UPTREE_VERSION
                     " - link lists and info lists for uptree from the FidoNet nodelist\n";
  text += usageLines();
  text +=
      "\nWrites the tree that each NODELIST (a nodelist, a segment or a point list) defines as a\n";
  text += "link list for uptree -f: \"<uplink> <downlink>\", one to a line.\n\n";
  text += program::optionLines(kOptions);
  return text;
}

program::OptionsEnd parseOptions(int argc, const char* const* argv, Settings& settings,
                                 Diagnostics& diagnostics) {
  const program::ParsedOptions parsed = program::parseOptions(
      argc, argv, kOptions,
      [&](char letter, const char* argument) {
        return takeArgument(letter, argument, settings, diagnostics);
      },
      diagnostics);
  if (parsed.end != program::OptionsEnd::operands) return parsed.end;
  settings.files.assign(argv + parsed.firstOperand, argv + argc);
  if (settings.word && !settings.infoFile) {
    diagnostics.wordWithoutInfoList();
    return program::OptionsEnd::optionError;
  }
  if (settings.files.empty()) {
    diagnostics.noFiles();
    return program::OptionsEnd::optionError;
  }
  // The info list replaces the file it names: that must not be one of the nodelists, under
  // any of its names.
  if (settings.infoFile &&
      std::any_of(settings.files.begin(), settings.files.end(),
                  [&](const std::string& file) { return isSameFile(*settings.infoFile, file); })) {
    diagnostics.infoListIsANodelist(*settings.infoFile);
    return program::OptionsEnd::optionError;
  }
  return program::OptionsEnd::operands;
}

}  // namespace uptree::nodelist
