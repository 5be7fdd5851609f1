#pragma once

// The option parser every program uses, driven by the program's own table of options. Words
// are read with getopt's rules and never reordered: clustered letters (-th), an argument from
// the rest of its word (-flinks) or else the whole next word, whatever it begins with; options
// end at the first word that does not begin with '-', at "-" alone and after "--".

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uptree::program {

// How an option with an argument joins the one before it in a synopsis line: in brackets of
// its own, "[-i FILE]"; as the other choice of brackets side by side, "[-f F]|[-g G]"; inside
// the same brackets, "[-g G -a A]"; as one of the choices inside them, "[-z ZONE | -r Z:R]";
// or in brackets inside those, which close with them, "[-i FILE [-w FIELD]]".
enum class SynopsisPlace { ownBrackets, alternative, sameBrackets, choice, nested };

struct Option {
  char letter;
  const char* argumentName;  // as the usage text names it; nullptr for a switch
  const char* help;          // its line of the usage text
  SynopsisPlace synopsis = SynopsisPlace::ownBrackets;
  bool showsUsage = false;  // -h: parsing ends with usageAsked, whatever follows
};

// Where a program words the two option errors, each as one line on standard error.
class OptionErrors {
 public:
  // A letter that is no option of the table.
  virtual void invalidOption(char letter) = 0;
  // An option whose argument is missing: it stands last with nothing behind it.
  virtual void missingArgument(char letter) = 0;

 protected:
  ~OptionErrors() = default;
};

enum class OptionsEnd { operands, usageAsked, optionError };

struct ParsedOptions {
  OptionsEnd end;
  int firstOperand;  // for operands: the index of the first word after the options
};

// Hands every option of the command line to `take`, in order, with its argument (nullptr for
// a switch), until the options end, an option shows the usage, or the first error: one that
// goes to `errors`, or an option that `take` refuses by returning false, having said why.
ParsedOptions parseOptions(int argc, const char* const* argv, std::span<const Option> options,
                           const std::function<bool(char letter, const char* argument)>& take,
                           OptionErrors& errors);

// The options as a synopsis line shows them, one string a group of brackets: the switches'
// letters in one, "[-ht]", then each option with an argument, "-f <treefile>", placed as the
// table says. `argument` writes an argument's name as the program's usage text does
// ("<treefile>", "AREA"); by default, as the table writes it.
std::string asWritten(const char* name);
std::vector<std::string> synopsisGroups(std::span<const Option> options,
                                        std::string (*argument)(const char* name) = asWritten);
// The groups on one line, a space between each two.
std::string synopsisOf(std::span<const Option> options,
                       std::string (*argument)(const char* name) = asWritten);

// A program's usage text: `heading`, its first line; "Usage: <program>", the synopsis and the
// operands, wrapped to lines of at most 80 columns, each further line indented to the first
// group; an empty line, `description` and an empty line; and the option lines below.
std::string usageText(std::string_view heading, std::string_view program,
                      std::span<const Option> options, std::string_view operands,
                      std::string_view description);

// The usage text's lines of the options, in the table's order: " -A AREA  only the messages of
// this area", the help texts in one column two spaces behind the longest option. A help text's
// own line ends continue it in that column.
std::string optionLines(std::span<const Option> options);

}  // namespace uptree::program
