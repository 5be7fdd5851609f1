#pragma once

// uptree's command line: its options, the usage text that lists them, the program name it
// shows and the banner.

#include <string>

#include "address/address.h"
#include "app/run_settings.h"
#include "program/program_run.h"

namespace uptree {

// The status of a run that wrote the usage text, asked for or not.
constexpr int kStatusUsage = 10;

// The command line, read into `settings`; each -a is read into the head address at once,
// relative to `current`. The words behind the options are passed over. -h, the first option
// error (reported first) and a command line that names neither -f nor -g end with the usage
// text, which names the program `programName`, and status 10.
program::CommandLine commandLine(RunSettings& settings, const Address& current,
                                 std::string programName);

// The text after the last '/', '\' or ':' of the first argument.
std::string programNameOf(const char* firstArgument);

// "uptree <version> - delivery tree of a FidoNet-style network"
std::string bannerLine();

std::string usageText(const std::string& programName);

}  // namespace uptree
