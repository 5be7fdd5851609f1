#pragma once

// Every line the tool writes to standard error, each worded once in diagnostics.cpp: its own
// diagnostics as "<argv0>: <message>", the refusals of a link list and "printing tree".

#include <string>
#include <string_view>

#include "input/read_report.h"
#include "io/output_stream.h"
#include "program/option_parser.h"

namespace uptree {

class Diagnostics final : public ReadReport, public program::OptionErrors {
 public:
  Diagnostics(OutputStream& err, std::string programArgument)
      : err_(err), programArgument_(std::move(programArgument)) {}

  // The option errors: a letter that is no option, an option whose argument is missing.
  void invalidOption(char letter) override;
  void missingArgument(char letter) override;
  // "cannot open <file>: <reason>", for an input file that cannot be opened or read.
  void cannotOpen(std::string_view file, int error) override;
  // "Error, ..." and ": ..." lines of a refused link.
  void linkRefused(const Address& uplink, const Address& downlink,
                   const LinkResult& result) override;
  // "<file>:<line>: reading stopped at '<item>': <reason>", for a reader that stopped before
  // the end of its file. The item is cut to 40 bytes, and a byte that would not show plainly
  // is written \xHH.
  void readingStopped(std::string_view file, std::size_t line, std::string_view item,
                      StopReason reason) override;
  void printingTree();
  // "write error: <reason>", for standard output that stopped taking bytes.
  void writeError(int error);

  // Whether a line said that an input file was not read to its end (not opened, or stopped):
  // the drawing then lacks what the file held, and the run must not end as a success.
  bool inputNotReadWhole() const { return inputNotReadWhole_; }

 private:
  void report(std::string_view message);

  OutputStream& err_;
  std::string programArgument_;
  bool inputNotReadWhole_ = false;
};

}  // namespace uptree
