// The option parser on a table of its own, as a program other than uptree declares it: what
// each command line hands on, and where and why the options end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/option_parser.h"

namespace uptree::program {
namespace {

constexpr Option kTable[] = {
    {'x', nullptr, "a switch"},
    {'n', "NAME", "an option with an argument"},
    {'h', nullptr, "the usage", SynopsisPlace::ownBrackets, true},
};

struct ParseCase {
  std::vector<const char*> words;  // after the program name
  std::string taken;               // each option handed on, as "letter=argument;" or "letter;"
  OptionsEnd end;
  char letter;
  int firstOperand;  // checked for `operands` only
};

class ParseOptions : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseOptions, HandsOnTheOptionsAndSaysWhereTheyEnd) {
  const ParseCase& c = GetParam();
  std::vector<const char*> argv{"prog"};
  argv.insert(argv.end(), c.words.begin(), c.words.end());
  std::string taken;
  const ParsedOptions parsed = parseOptions(static_cast<int>(argv.size()), argv.data(), kTable,
                                            [&](char letter, const char* argument) {
                                              taken += letter;
                                              if (argument != nullptr)
                                                taken += std::string("=") + argument;
                                              taken += ';';
                                            });
  EXPECT_EQ(taken, c.taken);
  EXPECT_EQ(parsed.end, c.end);
  if (c.end == OptionsEnd::operands)
    EXPECT_EQ(parsed.firstOperand, c.firstOperand);
  else
    EXPECT_EQ(parsed.letter, c.letter);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseOptions,
    ::testing::Values(ParseCase{{}, "", OptionsEnd::operands, 0, 1},
                      ParseCase{{"-x", "-nA", "file"}, "x;n=A;", OptionsEnd::operands, 0, 3},
                      ParseCase{{"-xn", "-x", "file"}, "x;n=-x;", OptionsEnd::operands, 0, 3},
                      ParseCase{{"-nx"}, "n=x;", OptionsEnd::operands, 0, 2},
                      ParseCase{{"--", "-x"}, "", OptionsEnd::operands, 0, 2},
                      ParseCase{{"-", "-x"}, "", OptionsEnd::operands, 0, 1},
                      ParseCase{{"", "-x"}, "", OptionsEnd::operands, 0, 1},
                      ParseCase{{"file", "-x"}, "", OptionsEnd::operands, 0, 1},
                      ParseCase{{"-x", "-h", "-q"}, "x;", OptionsEnd::usageAsked, 'h', 0},
                      ParseCase{{"-xqh"}, "x;", OptionsEnd::invalidOption, 'q', 0},
                      ParseCase{{"--x"}, "", OptionsEnd::invalidOption, '-', 0},
                      ParseCase{{"-x", "-n"}, "x;", OptionsEnd::missingArgument, 'n', 0}));

TEST(SynopsisOf, PlacesEachOptionAsTheTableSays) {
  constexpr Option kPlaced[] = {
      {'a', "A", ""},
      {'s', nullptr, ""},
      {'b', "B", "", SynopsisPlace::alternative},
      {'c', "C", "", SynopsisPlace::sameBrackets},
  };
  auto angled = [](const char* name) { return std::string("<") + name + ">"; };
  EXPECT_EQ(synopsisOf(kPlaced, angled), "[-s] [-a <A>]|[-b <B> -c <C>]");
  EXPECT_EQ(synopsisOf(kTable, [](const char* name) { return std::string(name); }),
            "[-xh] [-n NAME]");
}

}  // namespace
}  // namespace uptree::program
