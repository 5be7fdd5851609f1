#pragma once

// uptree-routes' options and usage text, together in options.cpp so they cannot drift apart.

#include <string>
#include <vector>

#include "address/address.h"
#include "program/program_run.h"
#include "routes/diagnostics.h"

namespace uptree::routes {

struct Settings {
  Address head = defaultHeadAddress();
  std::vector<std::string> files;
};

// The command line, read as program/option_parser.h says: "-h" asks for the usage, the words
// behind the options are the path files, and a refused one ends with status 2.
program::CommandLine commandLine(Settings& settings, Diagnostics& diagnostics);

}  // namespace uptree::routes
