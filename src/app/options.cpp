/*
 * Walks argv word by word and letter by letter, looks each letter up in the option table and lets
 * the table entry change the settings. Settings applied before an error or -h remain changed.
 */
#include "app/options.h"

#include <string_view>

#include "app/option_table.h"

namespace uptree {

ParseResult parseOptions(int argc, const char* const* argv, RunSettings& settings,
                         const Address& current, Messages& messages) {
  for (int word = 1; word < argc; ++word) {
    std::string_view text(argv[word]);
    if (text.size() < 2 || text[0] != '-') break;
    if (text == "--") break;
    for (std::size_t at = 1; at < text.size(); ++at) {
      char letter = text[at];
      const Option* option = findOption(letter);
      if (option == nullptr) {
        messages.invalidOption(letter);
        return ParseResult::showUsage;
      }
      const char* argument = nullptr;
      if (option->argumentName != nullptr) {
        if (at + 1 < text.size()) {
          // In "-tfnet" the letter f is at index 2, so the argument starts at index 3 and is
          // "net".
          argument = argv[word] + at + 1;
        } else if (word + 1 < argc) {
          // The next word is taken even when it starts with '-', and advancing `word` keeps it
          // from being parsed as options.
          argument = argv[++word];
        } else {
          messages.missingArgument(letter);
          return ParseResult::showUsage;
        }
      }
      if (option->apply == nullptr) return ParseResult::showUsage;
      option->apply(settings, argument, current);
      if (argument != nullptr) break;
    }
  }
  return settings.linkFileName || settings.pathFileName ? ParseResult::run : ParseResult::showUsage;
}

}  // namespace uptree
