#pragma once

// uptree-nodelist's options and usage text, together in options.cpp so they cannot drift apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist/diagnostics.h"
#include "nodelist/hierarchy.h"
#include "nodelist/info_word.h"

namespace uptree::nodelist {

struct Settings {
  Part part;
  std::optional<std::string> infoFile;
  std::optional<WordField> word;
  std::vector<std::string> files;
};

enum class ParseResult { run, usage, error };

// Options come first, each a letter with its argument in the rest of its word or in the next
// word; "-h" asks for the usage. The first word that is not an option, or "--", ends them.
// An error is written to `diagnostics` before it is returned.
ParseResult parseOptions(int argc, const char* const* argv, Settings& settings,
                         Diagnostics& diagnostics);

std::string_view usageText();

}  // namespace uptree::nodelist
