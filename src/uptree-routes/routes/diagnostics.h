#pragma once

// The one writer of uptree-routes' lines on standard error, every one of them worded here or,
// where every program words it alike, in program/reporter.h:
//   uptree-routes: cannot open <file>: <reason>
//   uptree-routes: <file>:<line>: reading stopped at '<item>': <reason>
//   uptree-routes: write error: <reason>
//   uptree-routes: <option and usage errors> (uptree-routes -h shows the usage)
// and the out-of-memory line. Any line but an option error means the run ends with status 1.

#include <cstddef>
#include <string_view>

#include "io/output_stream.h"
#include "pathfile/reading_stop.h"
#include "program/reporter.h"

namespace uptree::routes {

class Diagnostics final : public program::Reporter {
 public:
  explicit Diagnostics(OutputStream& err)
      : Reporter(err, "uptree-routes", {.pointsToUsage = true, .quotesFileNames = false}) {}

  void readingStopped(std::string_view file, std::size_t line, std::string_view item,
                      StopReason reason);
};

}  // namespace uptree::routes
