/*
 * Reads a command line against a table of options and words the usage text from such a table.
 * parseOptions walks the words and hands the options it finds to the caller's callback, keeping no
 * state between calls. For the text, synopsisGroups builds the bracketed groups, which synopsisOf
 * joins on one line and usageText wraps above the option lines. An option without an argument name
 * is a switch to both halves.
 */
#include "program/option_parser.h"

#include <algorithm>
#include <string_view>

namespace uptree::program {

namespace {

const Option* find(std::span<const Option> options, char letter) {
  for (const Option& option : options)
    if (option.letter == letter) return &option;
  return nullptr;
}

// "Usage: <program>" and the synopsis, its groups of brackets and the operands wrapped to lines
// of at most 80 columns, each further line indented to the first group.
std::string usageLines(std::string_view program, std::span<const Option> options,
                       std::string_view operands) {
  constexpr std::size_t kMostColumns = 80;
  const std::string start = "Usage: " + std::string(program);
  std::vector<std::string> words = synopsisGroups(options);
  words.emplace_back(operands);
  std::string lines;
  std::string line = start;
  for (const std::string& word : words) {
    // The first word stays behind the program's name whatever its length, and a group is never
    // split. The joining space counts: a line of 60 columns takes a word of 19, which makes 80,
    // while a word of 20 wraps.
    if (line.size() > start.size() && line.size() + 1 + word.size() > kMostColumns) {
      lines += line + '\n';
      line.assign(start.size(), ' ');
    }
    line += ' ' + word;
  }
  return lines + line + '\n';
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv, std::span<const Option> options,
                           const std::function<bool(char letter, const char* argument)>& take,
                           OptionErrors& errors) {
  // Word 0 is the program's name. With argc 0 the index returned is still 1, so a caller has to
  // limit it to argc.
  int word = 1;
  for (; word < argc; ++word) {
    const std::string_view text(argv[word]);
    if (text == "--") {
      ++word;
      break;
    }
    // A lone "-" or an empty word ends the options and stays the first operand, unlike "--", which
    // is stepped over.
    if (text.size() < 2 || text[0] != '-') break;
    for (std::size_t at = 1; at < text.size(); ++at) {
      const char letter = text[at];
      const Option* option = find(options, letter);
      if (option == nullptr) {
        errors.invalidOption(letter);
        return {OptionsEnd::optionError, word};
      }
      // Letters ahead of this one in the word have already gone to `take`.
      if (option->showsUsage) return {OptionsEnd::usageAsked, word};
      if (option->argumentName == nullptr) {
        if (!take(letter, nullptr)) return {OptionsEnd::optionError, word};
        continue;
      }
      // The argument is the rest of the word, or else the next word.
      const char* argument = nullptr;
      // For "-flinks", `at` is 1 and the argument is "links", a pointer into argv and not a copy.
      // For "-f links" the word index moves on to the argument, so the outer loop resumes behind
      // it.
      if (at + 1 < text.size())
        argument = argv[word] + at + 1;
      else if (word + 1 < argc)
        argument = argv[++word];
      else {
        errors.missingArgument(letter);
        return {OptionsEnd::optionError, word};
      }
      if (!take(letter, argument)) return {OptionsEnd::optionError, word};
      break;
    }
  }
  return {OptionsEnd::operands, word};
}

std::string asWritten(const char* name) {
  return name;
}

std::vector<std::string> synopsisGroups(std::span<const Option> options,
                                        std::string (*argument)(const char* name)) {
  std::vector<std::string> groups;
  std::string switches;
  for (const Option& option : options)
    if (option.argumentName == nullptr) switches += option.letter;
  if (!switches.empty()) groups.push_back("[-" + switches + "]");
  std::size_t open = 0;  // the brackets of the last group still to be closed
  for (const Option& option : options) {
    if (option.argumentName == nullptr) continue;
    // The first option with an argument opens a group, whatever its place.
    switch (open == 0 ? SynopsisPlace::ownBrackets : option.synopsis) {
      case SynopsisPlace::ownBrackets:
        // Closes every bracket that nesting left open: after "[-i FILE [-w FIELD" `open` is 2, so
        // "]]" is added before the next group starts.
        if (open != 0) groups.back().append(open, ']');
        groups.emplace_back("[");
        open = 1;
        break;
      case SynopsisPlace::alternative:
        groups.back().append(open, ']');
        // The alternative stays in the same string, so wrapping cannot part the two.
        groups.back() += "|[";
        open = 1;
        break;
      case SynopsisPlace::sameBrackets:
        groups.back() += ' ';
        break;
      case SynopsisPlace::choice:
        groups.back() += " | ";
        break;
      case SynopsisPlace::nested:
        groups.back() += " [";
        ++open;
        break;
    }
    groups.back() += std::string("-") + option.letter + ' ' + argument(option.argumentName);
  }
  // `open` is still 0 when no option has an argument; `groups` may then be empty, and back() would
  // be undefined.
  if (open != 0) groups.back().append(open, ']');
  return groups;
}

std::string synopsisOf(std::span<const Option> options, std::string (*argument)(const char* name)) {
  std::string synopsis;
  for (const std::string& group : synopsisGroups(options, argument)) {
    if (!synopsis.empty()) synopsis += ' ';
    synopsis += group;
  }
  return synopsis;
}

std::string usageText(std::string_view heading, std::string_view program,
                      std::span<const Option> options, std::string_view operands,
                      std::string_view description) {
  std::string text(heading);
  text += '\n';
  text += usageLines(program, options, operands);
  text += '\n';
  text += description;
  text += "\n\n";
  text += optionLines(options);
  return text;
}

std::string optionLines(std::span<const Option> options) {
  std::vector<std::string> names;
  std::size_t width = 0;
  for (const Option& option : options) {
    std::string name = std::string(" -") + option.letter;
    if (option.argumentName != nullptr) name += std::string(" ") + option.argumentName;
    width = std::max(width, name.size());
    names.push_back(std::move(name));
  }
  // The names " -h" and " -A AREA" are 3 and 8 bytes long, so the column is 10 and they are padded
  // with 7 and 2 spaces.
  const std::size_t column = width + 2;
  std::string lines;
  for (std::size_t i = 0; i < names.size(); ++i) {
    lines += names[i];
    lines.append(column - names[i].size(), ' ');
    for (const char c : std::string_view(options[i].help)) {
      lines += c;
      if (c == '\n') lines.append(column, ' ');
    }
    lines += '\n';
  }
  return lines;
}

}  // namespace uptree::program
