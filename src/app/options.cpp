#include "app/options.h"

#include <string_view>

#include "app/option_table.h"

namespace uptree {

namespace {

// Acts on one option as it is met; returns false when the run is to show the usage text.
bool applyOption(char letter, const char* argument, RunSettings& settings, const Address& current) {
  switch (letter) {
    case 'h':
      return false;
    case 't':
      settings.showBanner = false;
      break;
    case 'f':
      settings.linkFileName = argument;
      break;
    case 'g':
      settings.pathFileName = argument;
      break;
    case 'i':
      settings.infoFileName = argument;
      break;
    case 'a':
      parseAddressString(settings.headAddress, argument, current);
      break;
  }
  return true;
}

std::string optionName(char letter) {
  return std::string("-") + letter;
}

}  // namespace

ParseResult parseOptions(int argc, const char* const* argv, RunSettings& settings,
                         const Address& current, Diagnostics& diagnostics) {
  for (int word = 1; word < argc; ++word) {
    std::string_view text(argv[word]);
    if (text.size() < 2 || text[0] != '-') break;
    if (text == "--") break;
    for (std::size_t at = 1; at < text.size(); ++at) {
      char letter = text[at];
      const OptionSpec* option = findOption(letter);
      if (option == nullptr) {
        diagnostics.report("invalid option " + optionName(letter));
        return ParseResult::showUsage;
      }
      const char* argument = nullptr;
      if (option->takesArgument) {
        if (at + 1 < text.size()) {
          argument = argv[word] + at + 1;
        } else if (word + 1 < argc) {
          argument = argv[++word];
        } else {
          diagnostics.report("no argument for " + optionName(letter));
          return ParseResult::showUsage;
        }
      }
      if (!applyOption(letter, argument, settings, current)) return ParseResult::showUsage;
      if (argument != nullptr) break;
    }
  }
  return settings.linkFileName || settings.pathFileName ? ParseResult::run : ParseResult::showUsage;
}

}  // namespace uptree
