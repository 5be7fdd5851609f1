/*
 * Parses options from a table that the caller supplies, and builds the synopsis from the same
 * table. The parser keeps no values itself: it hands each letter with its argument to `take`, in
 * command-line order, and returns how the options ended and at which word. Options before an error
 * or a usage request have therefore already been taken.
 */
#include "program/option_parser.h"

#include <string_view>

namespace uptree::program {

namespace {

const Option* find(std::span<const Option> options, char letter) {
  for (const Option& option : options)
    if (option.letter == letter) return &option;
  return nullptr;
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv, std::span<const Option> options,
                           const std::function<void(char letter, const char* argument)>& take,
                           OptionErrors& errors) {
  int word = 1;
  for (; word < argc; ++word) {
    const std::string_view text(argv[word]);
    if (text == "--") {
      // The "--" belongs to neither side, so the operands start one word later.
      ++word;
      break;
    }
    if (text.size() < 2 || text[0] != '-') break;
    // Switches may share a word, and an option with an argument may end the group: "-xA5" takes x
    // and then A with "5".
    for (std::size_t at = 1; at < text.size(); ++at) {
      const char letter = text[at];
      const Option* option = find(options, letter);
      if (option == nullptr) {
        errors.invalidOption(letter);
        return {OptionsEnd::optionError, word};
      }
      if (option->showsUsage) return {OptionsEnd::usageAsked, word};
      if (option->argumentName == nullptr) {
        take(letter, nullptr);
        continue;
      }
      // The argument is the rest of the word, or else the next word.
      if (at + 1 < text.size())
        take(letter, argv[word] + at + 1);
      else if (word + 1 < argc)
        take(letter, argv[++word]);
      else {
        errors.missingArgument(letter);
        return {OptionsEnd::optionError, word};
      }
      // The argument has used up the rest of this word or the whole next one, so no letters remain
      // to be looked at.
      break;
    }
  }
  // This is the index of the first operand, or argc when there is none.
  return {OptionsEnd::operands, word};
}

std::string synopsisOf(std::span<const Option> options, std::string (*argument)(const char* name)) {
  // Switches are gathered in one bracket, whatever their place in the table. A switch h and an
  // option A with argument AREA in its own brackets give "[-h]" and " [-A AREA", and the last
  // bracket is closed at the end: "[-h] [-A AREA]".
  std::string switches;
  std::string withArguments;
  for (const Option& option : options) {
    if (option.argumentName == nullptr) {
      switches += option.letter;
      continue;
    }
    switch (option.synopsis) {
      case SynopsisPlace::ownBrackets:
        withArguments += withArguments.empty() ? " [" : "] [";
        break;
      case SynopsisPlace::alternative:
        withArguments += "]|[";
        break;
      case SynopsisPlace::sameBrackets:
        withArguments += ' ';
        break;
    }
    withArguments += '-';
    withArguments += option.letter;
    withArguments += ' ';
    withArguments += argument(option.argumentName);
  }
  std::string synopsis = switches.empty() ? "" : "[-" + switches + "]";
  if (!withArguments.empty()) synopsis += withArguments + "]";
  return synopsis;
}

}  // namespace uptree::program
