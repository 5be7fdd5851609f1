#pragma once

// uptree's command line: its options, the usage text that lists them, the program name it
// shows and the banner.

#include <string>

#include "address/address.h"
#include "app/diagnostics.h"
#include "app/run_settings.h"
#include "io/output_stream.h"

namespace uptree {

enum class ParseResult { run, showUsage };

// Reads the options into `settings`; each -a is read into the head address at once, relative
// to `current`. -h, the first option error (reported first) and a command line that names
// neither -f nor -g give showUsage.
ParseResult parseOptions(int argc, const char* const* argv, RunSettings& settings,
                         const Address& current, Diagnostics& diagnostics);

// The text after the last '/', '\' or ':' of the first argument.
std::string programNameOf(const char* firstArgument);

// "uptree <version> - delivery tree of a FidoNet-style network"
std::string bannerLine();

void printUsage(OutputStream& out, const std::string& programName);

}  // namespace uptree
