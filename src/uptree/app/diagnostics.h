#pragma once

// Every line the tool writes to standard error, each worded once in diagnostics.cpp or, where
// every program words it alike, in program/reporter.h: its own diagnostics as
// "<argv0>: <message>", the refusals of a link list and "printing tree".

#include <string>
#include <string_view>

#include "input/read_report.h"
#include "io/output_stream.h"
#include "program/reporter.h"

namespace uptree {

class Diagnostics final : public ReadReport, public program::Reporter {
 public:
  Diagnostics(OutputStream& err, std::string programArgument)
      : Reporter(err, std::move(programArgument),
                 {.pointsToUsage = false, .quotesFileNames = false}) {}

  // "cannot open <file>: <reason>", for an input file that cannot be opened or read.
  void cannotOpen(std::string_view file, int error) override { Reporter::cannotOpen(file, error); }
  // "Error, ..." and ": ..." lines of a refused link.
  void linkRefused(const Address& uplink, const Address& downlink,
                   const LinkResult& result) override;
  // "<file>:<line>: reading stopped at '<item>': <reason>", for a reader that stopped before
  // the end of its file. The item is cut to 40 bytes, and a byte that would not show plainly
  // is written \xHH.
  void readingStopped(std::string_view file, std::size_t line, std::string_view item,
                      StopReason reason) override;
  void printingTree();
};

}  // namespace uptree
