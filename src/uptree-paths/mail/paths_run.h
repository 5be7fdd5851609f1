#pragma once

// One run of uptree-paths from its command line to its exit status.

#include "io/output_stream.h"

namespace uptree::mail {

// Reads every FILE of the command line in turn and writes its records to `out`. Returns the
// exit status, as program/program_run.h has it: 1 when a file could not be read whole or the
// output failed, 2 for a refused command line. Both streams are flushed.
int runUptreePaths(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

}  // namespace uptree::mail
