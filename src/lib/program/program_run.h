#pragma once

// The frame of every program's run: the options read with the program's table, the usage
// text or the refusal of the command line, the work, the output handed to the system and the
// exit status. A program gives only its command line (its table, what its options and
// operands set, its usage text), the reporter of its lines and its work.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/output_stream.h"
#include "program/option_parser.h"
#include "program/reporter.h"

namespace uptree::program {

constexpr int kStatusDone = 0;
// A fault was reported: an input not read whole, or standard output not written.
constexpr int kStatusFault = 1;
constexpr int kStatusUsageError = 2;

// How a run that ends at its command line ends, unless a fault makes its status 1.
struct CommandLineEnd {
  // The status once the usage text is written.
  int usageStatus;
  // The status of a refused command line, after its line; none: the usage text is written
  // instead, with the usage status.
  std::optional<int> refusedStatus;
};

// Takes the words behind the options; false refuses the command line, its line written.
using TakeOperands = std::function<bool(std::span<const char* const> operands)>;

struct CommandLine {
  // The options in the order the usage text lists them.
  std::span<const Option> options;
  // By default the usage text asked for ends the run with status 0, a refused command line
  // with status 2.
  CommandLineEnd end = {kStatusDone, kStatusUsageError};
  // Takes an option of the table with its argument (nullptr for a switch); false refuses it,
  // its line written.
  std::function<bool(char letter, const char* argument)> takeOption;
  TakeOperands takeOperands;
  std::function<std::string()> usageText;
};

// The work once the command line is taken; what goes wrong goes to the reporter.
using Work = std::function<void(OutputStream& out)>;

// Runs the command line and then `work` over the two streams, which it ties together, and
// returns the exit status. Both streams are flushed.
int runProgram(int argc, const char* const* argv, OutputStream& out, OutputStream& err,
               const CommandLine& commandLine, Reporter& reporter, const Work& work);

// The same for a program whose Diagnostics are made from standard error alone and whose
// command line fills a Settings: `work` runs over what `commandLine` set.
template <class Diagnostics, class Settings>
int runProgram(int argc, const char* const* argv, OutputStream& out, OutputStream& err,
               CommandLine (*commandLine)(Settings& settings, Diagnostics& diagnostics),
               void (*work)(const Settings& settings, OutputStream& out,
                            Diagnostics& diagnostics)) {
  Diagnostics diagnostics(err);
  Settings settings;
  return runProgram(argc, argv, out, err, commandLine(settings, diagnostics), diagnostics,
                    [&](OutputStream& output) { work(settings, output, diagnostics); });
}

// Takes the operands as the files to read; none is refused with "no file to read".
bool takeFiles(std::span<const char* const> operands, std::vector<std::string>& files,
               Reporter& reporter);
// The same as the operands' taker of a command line whose operands are only the files.
TakeOperands filesInto(std::vector<std::string>& files, Reporter& reporter);

}  // namespace uptree::program
