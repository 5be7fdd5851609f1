#pragma once

// One run of uptree-routes from its command line to its exit status.

#include "io/output_stream.h"

namespace uptree::routes {

// Reads the options and every path file, writes the routes to `out` and returns the exit
// status, as program/program_run.h has it: 0 when every file was read whole, whether or not a
// line was written, 1 when a file was not opened or not read whole or the output failed, 2 for
// a refused command line. Both streams are flushed.
int runUptreeRoutes(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

}  // namespace uptree::routes
