// The option parser on a table of its own, as a program other than uptree declares it: what
// each command line hands on, which error it reports, and where the options end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/option_parser.h"

namespace uptree::program {
namespace {

// Each parse case runs one command line through parseOptions, with a callback that writes down the
// options handed on and an ErrorsAsText that writes down the errors. The test then compares both
// texts, the way parsing ended and, for operands, their index. The remaining tests turn option
// tables into synopsis and help text. The parse cases and the last synopsis check share this
// table, so changing an entry affects both.
constexpr Option kTable[] = {
    {'x', nullptr, "a switch"},
    {'n', "NAME", "an option with an argument"},
    {'h', nullptr, "the usage", SynopsisPlace::ownBrackets, true},
};

// Reports are appended without a separator, so a second report for one command line would also
// break the comparison.
struct ErrorsAsText final : OptionErrors {
  void invalidOption(char letter) override { text += std::string("invalid ") + letter; }
  void missingArgument(char letter) override { text += std::string("missing ") + letter; }
  std::string text;
};

struct ParseCase {
  std::vector<const char*> words;  // after the program name
  std::string taken;               // each option handed on, as "letter=argument;" or "letter;"; the
                                   // argument "refused" is refused
  OptionsEnd end;
  std::string error;  // what the errors were told: "invalid q", "missing n", or nothing
  // The index counts the program name as 0: for "-x", "-nA", "file" it is 3.
  int firstOperand;   // checked for `operands` only
};

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, HandsOnTheOptionsAndSaysWhereTheyEnd) {
  const ParseCase& c = GetParam();
  // No null pointer follows the last word, so only the count passed along marks the end.
  std::vector<const char*> argv{"prog"};
  argv.insert(argv.end(), c.words.begin(), c.words.end());
  std::string taken;
  // The option is recorded before the answer is given, so a refused one still appears in the text.
  auto take = [&](char letter, const char* argument) {
    taken += letter;
    if (argument != nullptr) taken += std::string("=") + argument;
    taken += ';';
    return argument == nullptr || std::string(argument) != "refused";
  };
  ErrorsAsText errors;
  const ParsedOptions parsed =
      parseOptions(static_cast<int>(argv.size()), argv.data(), kTable, take, errors);
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(parsed.end, c.end);
  EXPECT_EQ(errors.text, c.error);
  if (c.end == OptionsEnd::operands) {
    EXPECT_EQ(parsed.firstOperand, c.firstOperand);
  }
}

// In "-xn" "-x" the n ends its word and takes the next one whole, dash included. In "-xqh" the q
// stops parsing before h can ask for the usage. A refusal by the callback ends in optionError with
// no error text.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptions,
    ::testing::Values(
        ParseCase{{}, "", OptionsEnd::operands, "", 1},
        ParseCase{{"-x", "-nA", "file"}, "x;n=A;", OptionsEnd::operands, "", 3},
        ParseCase{{"-xn", "-x", "file"}, "x;n=-x;", OptionsEnd::operands, "", 3},
        ParseCase{{"-nx"}, "n=x;", OptionsEnd::operands, "", 2},
        ParseCase{{"--", "-x"}, "", OptionsEnd::operands, "", 2},
        ParseCase{{"-", "-x"}, "", OptionsEnd::operands, "", 1},
        ParseCase{{"", "-x"}, "", OptionsEnd::operands, "", 1},
        ParseCase{{"file", "-x"}, "", OptionsEnd::operands, "", 1},
        ParseCase{{"-x", "-h", "-q"}, "x;", OptionsEnd::usageAsked, "", 0},
        ParseCase{{"-xqh"}, "x;", OptionsEnd::optionError, "invalid q", 0},
        ParseCase{{"--x"}, "", OptionsEnd::optionError, "invalid -", 0},
        ParseCase{{"-x", "-n"}, "x;", OptionsEnd::optionError, "missing n", 0},
        ParseCase{{"-n", "refused", "-q", "-h"}, "n=refused;", OptionsEnd::optionError, "", 0}));

TEST(SynopsisOf, PlacesEachOptionAsTheTableSays) {
  constexpr Option kPlaced[] = {
      {'a', "A", ""},
      {'s', nullptr, ""},
      {'b', "B", "", SynopsisPlace::alternative},
      {'c', "C", "", SynopsisPlace::sameBrackets},
  };
  auto angled = [](const char* name) { return std::string("<") + name + ">"; };
  // The switch s comes first although the table lists it after a.
  EXPECT_EQ(synopsisOf(kPlaced, angled), "[-s] [-a <A>]|[-b <B> -c <C>]");
  constexpr Option kChoices[] = {
      {'z', "Z", "", SynopsisPlace::choice},  // the first option opens brackets all the same
      {'r', "R", "", SynopsisPlace::choice}, {'i', "I", ""}, {'w', "W", "", SynopsisPlace::nested},
      {'x', "X", "", SynopsisPlace::nested}, {'y', "Y", ""},
  };
  // Nested brackets stay open until an option that is not nested: y closes those of x, w and i
  // together.
  EXPECT_EQ(
      synopsisGroups(kChoices, angled),
      (std::vector<std::string>{"[-z <Z> | -r <R>]", "[-i <I> [-w <W> [-x <X>]]]", "[-y <Y>]"}));
  EXPECT_EQ(synopsisOf(kTable, [](const char* name) { return std::string(name); }),
            "[-xh] [-n NAME]");
}

TEST(OptionLines, PutsTheHelpTextsInOneColumn) {
  constexpr Option kHelped[] = {
      {'a', "ADDRESS", "first\nsecond"},
      {'h', nullptr, "help"},
  };
  // The longest left part, " -a ADDRESS", has 11 characters; two spaces follow, so help texts and
  // continuation lines start after 13.
  EXPECT_EQ(optionLines(kHelped),
            " -a ADDRESS  first\n"
            "             second\n"
            " -h          help\n");
}

}  // namespace
}  // namespace uptree::program
