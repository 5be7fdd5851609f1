#pragma once

// uptree-routes' options and usage text, together in options.cpp so they cannot drift apart.

#include <string>
#include <vector>

#include "address/address.h"
#include "program/option_parser.h"
#include "routes/diagnostics.h"

namespace uptree::routes {

struct Settings {
  Address head = defaultHeadAddress();
  std::vector<std::string> files;
};

// Options come first, read as program/option_parser.h says; "-h" asks for the usage. The words
// behind them are the path files. An error is written to `diagnostics` before it is returned.
program::OptionsEnd parseOptions(int argc, const char* const* argv, Settings& settings,
                                 Diagnostics& diagnostics);

std::string usageText();

}  // namespace uptree::routes
