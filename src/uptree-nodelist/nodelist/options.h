#pragma once

// uptree-nodelist's options and usage text, together in options.cpp so they cannot drift apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist/diagnostics.h"
#include "nodelist/hierarchy.h"
#include "nodelist/info_word.h"
#include "program/option_parser.h"

namespace uptree::nodelist {

struct Settings {
  Part part;
  std::optional<std::string> infoFile;
  std::optional<WordField> word;
  std::vector<std::string> files;
};

// Options come first, read as program/option_parser.h says; "-h" asks for the usage. The words
// behind them are the nodelists. An error is written to `diagnostics` before it is returned.
program::OptionsEnd parseOptions(int argc, const char* const* argv, Settings& settings,
                                 Diagnostics& diagnostics);

std::string usageText();

}  // namespace uptree::nodelist
