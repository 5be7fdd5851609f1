#include "program/program_run.h"

#include <algorithm>

namespace uptree::program {

namespace {

// Reads the options and then the operands.
OptionsEnd readCommandLine(int argc, const char* const* argv, const CommandLine& commandLine,
                           Reporter& reporter) {
  const ParsedOptions parsed =
      parseOptions(argc, argv, commandLine.options, commandLine.takeOption, reporter);
  if (parsed.end != OptionsEnd::operands) return parsed.end;
  // A run without even a program name has no operands either.
  const int first = std::min(parsed.firstOperand, argc);
  return commandLine.takeOperands({argv + first, argv + argc}) ? OptionsEnd::operands
                                                               : OptionsEnd::optionError;
}

// Flushes `out`, then `err`, and returns `status`, or 1 once a fault was reported. Standard
// output that could not write its bytes, for another reason than a reader that went away (a
// closed pipe), is such a fault, and its line goes out with `err`.
int closeOutput(OutputStream& out, OutputStream& err, Reporter& reporter, int status) {
  out.flush();
  if (out.error() != 0 && !out.readerGone()) reporter.writeError(out.error());
  err.flush();
  return reporter.anyFault() ? kStatusFault : status;
}

}  // namespace

int runProgram(int argc, const char* const* argv, OutputStream& out, OutputStream& err,
               const CommandLine& commandLine, Reporter& reporter, const Work& work) {
  out.tie(err);
  err.tie(out);
  const OptionsEnd end = readCommandLine(argc, argv, commandLine, reporter);
  if (end == OptionsEnd::optionError && commandLine.end.refusedStatus) {
    err.flush();
    return *commandLine.end.refusedStatus;
  }
  if (end != OptionsEnd::operands) {
    out.write(commandLine.usageText());
    return closeOutput(out, err, reporter, commandLine.end.usageStatus);
  }
  work(out);
  return closeOutput(out, err, reporter, kStatusDone);
}

bool takeFiles(std::span<const char* const> operands, std::vector<std::string>& files,
               Reporter& reporter) {
  files.assign(operands.begin(), operands.end());
  if (files.empty()) reporter.noFiles();
  return !files.empty();
}

TakeOperands filesInto(std::vector<std::string>& files, Reporter& reporter) {
  return [&files, &reporter](std::span<const char* const> operands) {
    return takeFiles(operands, files, reporter);
  };
}

}  // namespace uptree::program
