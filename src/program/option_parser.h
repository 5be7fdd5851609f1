#pragma once

// The option parser every program uses, driven by the program's own table of options. Words
// are read with getopt's rules and never reordered: clustered letters (-th), an argument from
// the rest of its word (-flinks) or else the whole next word, whatever it begins with; options
// end at the first word that does not begin with '-', at "-" alone and after "--".

#include <functional>
#include <span>
#include <string>

namespace uptree::program {

// How an option with an argument joins the one before it in a synopsis line: in brackets of
// its own, as the other choice of the same brackets ("]|["), or inside the same brackets.
enum class SynopsisPlace { ownBrackets, alternative, sameBrackets };

struct Option {
  char letter;
  const char* argumentName;  // as the usage text names it; nullptr for a switch
  const char* help;          // its line of the usage text
  SynopsisPlace synopsis = SynopsisPlace::ownBrackets;
  bool showsUsage = false;  // -h: parsing ends with usageAsked, whatever follows
};

enum class OptionsEnd { operands, usageAsked, invalidOption, missingArgument };

struct ParsedOptions {
  OptionsEnd end;
  char letter;       // the offending letter of invalidOption and missingArgument
  int firstOperand;  // for operands: the index of the first word after the options
};

// Hands every option of the command line to `take`, in order, with its argument (nullptr for
// a switch), until the options end, an option shows the usage, or the first error.
ParsedOptions parseOptions(int argc, const char* const* argv, std::span<const Option> options,
                           const std::function<void(char letter, const char* argument)>& take);

// The options as a synopsis line shows them: the switches' letters in one bracket, "[-ht]",
// then each option with an argument, "-f <treefile>", placed as the table says. `argument`
// writes an argument's name as the program's usage text does ("<treefile>", "AREA").
std::string synopsisOf(std::span<const Option> options, std::string (*argument)(const char* name));

}  // namespace uptree::program
