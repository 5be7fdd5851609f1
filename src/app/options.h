#pragma once

// The command line: option letters, their arguments and the usage text, kept in one table.

#include <string>

#include "address/address.h"
#include "app/messages.h"
#include "app/run_settings.h"
#include "io/output_stream.h"

namespace uptree {

enum class ParseResult { run, showUsage };

// Parses the options with getopt's rules, without reordering: clustered letters, an argument
// from the rest of the word or the next word, and parsing stops at the first word that is not
// an option, at "-" and after "--". Each -a is read into the head address at once, relative to
// `current`. -h and the first option error give showUsage; an error is reported first.
ParseResult parseOptions(int argc, const char* const* argv, RunSettings& settings,
                         const Address& current, Messages& messages);

// The text after the last '/', '\' or ':' of the first argument.
std::string programNameOf(const char* firstArgument);

// "uptree <version> - delivery tree of a FidoNet-style network"
std::string bannerLine();

void printUsage(OutputStream& out, const std::string& programName);

}  // namespace uptree
