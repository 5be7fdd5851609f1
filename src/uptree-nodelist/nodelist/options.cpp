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

std::string usageText() {
  return program::usageText(
      "uptree-nodelist " UPTREE_VERSION
      " - link lists and info lists for uptree from the FidoNet nodelist",
      "uptree-nodelist", kOptions, "NODELIST...",
      "Writes the tree that each NODELIST (a nodelist, a segment or a point list) defines as a\n"
      "link list for uptree -f: \"<uplink> <downlink>\", one to a line.");
}

// Takes the nodelists behind the options, once the options agree with each other and with them.
bool takeOperands(std::span<const char* const> operands, Settings& settings,
                  Diagnostics& diagnostics) {
  if (settings.word && !settings.infoFile) {
    diagnostics.wordWithoutInfoList();
    return false;
  }
  if (!program::takeFiles(operands, settings.files, diagnostics)) return false;
  // The info list replaces the file it names: that must not be one of the nodelists, under
  // any of its names.
  const bool writesOverANodelist =
      settings.infoFile &&
      std::any_of(settings.files.begin(), settings.files.end(),
                  [&](const std::string& file) { return isSameFile(*settings.infoFile, file); });
  if (writesOverANodelist) diagnostics.infoListIsANodelist(*settings.infoFile);
  return !writesOverANodelist;
}

}  // namespace

program::CommandLine commandLine(Settings& settings, Diagnostics& diagnostics) {
  return {
      .options = kOptions,
      .takeOption =
          [&](char letter, const char* argument) {
            return takeArgument(letter, argument, settings, diagnostics);
          },
      .takeOperands =
          [&](std::span<const char* const> operands) {
            return takeOperands(operands, settings, diagnostics);
          },
      .usageText = usageText,
  };
}

}  // namespace uptree::nodelist
