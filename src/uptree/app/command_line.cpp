/*
 * Turns uptree's option letters into RunSettings and builds the usage text from the same option
 * table. The CommandLine it returns carries callbacks for the program runner: one stores an
 * option, one judges whether the run has an input file, one words the usage text on demand. The
 * settings they fill are the caller's own, which drawTree reads afterwards.
 */
#include "app/command_line.h"

#include "address/address_reader.h"
#include "program/option_parser.h"
#include "version.h"

namespace uptree {

namespace {

using program::SynopsisPlace;

// Every option once, in the order the usage text lists them.
constexpr program::Option kOptions[] = {
    {'h', nullptr, "print this help end exit", SynopsisPlace::ownBrackets, true},
    {'t', nullptr, "don't put program name into generated tree"},
    {'f', "treefile", "specify tree info file in <uplink> <downlink> format"},
    {'g', "treefile", "specify tree info file in GoldEd's path format (not implemented)",
     SynopsisPlace::alternative},
    {'a', "addr", "specify 4D head address (used with GoldEd's path format file)",
     SynopsisPlace::sameBrackets},
    {'i', "ip-list", "specify \"IP\" info file (see example for more info)"},
};

void apply(char letter, const char* argument, RunSettings& settings, const Address& current) {
  switch (letter) {
    case 't':
      settings.showBanner = false;
      break;
    case 'f':
      settings.linkFileName = argument;
      break;
    case 'g':
      // When -f is given too, this name goes unused: buildTree looks at linkFileName first.
      settings.pathFileName = argument;
      break;
    case 'a':
      parseAddressString(settings.headAddress, argument, current);
      break;
    case 'i':
      settings.infoFileName = argument;
      break;
  }
}

std::string inAngleBrackets(const char* name) {
  return std::string("<") + name + ">";
}

}  // namespace

program::CommandLine commandLine(RunSettings& settings, const Address& current,
                                 std::string programName) {
  // The callbacks hold `settings` and `current` by reference, so both must outlive the returned
  // object; the program name is moved in and needs no such care.
  return {
      .options = kOptions,
      .end = {.usageStatus = kStatusUsage, .refusedStatus = std::nullopt},
      .takeOption =
          [&settings, &current](char letter, const char* argument) {
            apply(letter, argument, settings, current);
            return true;
          },
      .takeOperands =
          [&settings](std::span<const char* const>) {
            // Ignores the operands and tells only whether -f or -g was given; false ends the run
            // with the usage text.
            return settings.linkFileName || settings.pathFileName;
          },
      .usageText = [programName = std::move(programName)] { return usageText(programName); },
  };
}

std::string bannerLine() {
  return "uptree " UPTREE_VERSION " - delivery tree of a FidoNet-style network";
}

std::string programNameOf(const char* firstArgument) {
  // runUptree passes null when argc is 0, and a string_view must not be built from null.
  if (firstArgument == nullptr) return {};
  std::string_view argument(firstArgument);
  // Whichever separator comes last counts: "C:\bin/uptree" gives "uptree", "C:uptree" gives the
  // same, and a name without a separator is kept whole.
  std::size_t separator = argument.find_last_of("/\\:");
  return std::string(separator == std::string_view::npos ? argument
                                                         : argument.substr(separator + 1));
}

std::string usageText(const std::string& programName) {
  std::string text = bannerLine();
  text += "\n Usage:\n\n";
  text += programName + " " + program::synopsisOf(kOptions, inAngleBrackets) + "\n\n";
  // Synopsis and list both come from kOptions, so an option added there shows up in both.
  for (const program::Option& option : kOptions) {
    text += ' ';
    text += option.letter;
    text += '\t';
    text += option.help;
    text += '\n';
  }
  text += "\n You must specify else -f or -g parameter.\n\n";
  return text;
}

}  // namespace uptree
