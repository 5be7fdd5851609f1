#pragma once

// uptree-nodelist's options and usage text, together in options.cpp so they cannot drift apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist/diagnostics.h"
#include "nodelist/hierarchy.h"
#include "nodelist/info_word.h"
#include "program/program_run.h"

namespace uptree::nodelist {

struct Settings {
  Part part;
  std::optional<std::string> infoFile;
  std::optional<WordField> word;
  std::vector<std::string> files;
};

// The command line, read as program/option_parser.h says: "-h" asks for the usage, the words
// behind the options are the nodelists, and a refused one ends with status 2.
program::CommandLine commandLine(Settings& settings, Diagnostics& diagnostics);

}  // namespace uptree::nodelist
