#pragma once

// The one writer of the tool's own diagnostic lines: "<argv0>: <message>" on standard error.

#include <string>
#include <string_view>

#include "output/output_stream.h"

namespace uptree {

class Diagnostics {
 public:
  Diagnostics(OutputStream& err, std::string programArgument)
      : err_(err), programArgument_(std::move(programArgument)) {}

  void report(std::string_view message);
  // "cannot open <file>: <reason>", for an input file that cannot be opened or read.
  void cannotOpen(std::string_view file, int error);
  // "write error: <reason>", for standard output that stopped taking bytes.
  void writeError(int error);

 private:
  OutputStream& err_;
  std::string programArgument_;
};

}  // namespace uptree
