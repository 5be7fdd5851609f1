#pragma once

// One run of uptree-nodelist from its command line to its exit status.

#include "io/output_stream.h"

namespace uptree::nodelist {

// Reads every NODELIST of the command line in turn and writes the link list of the chosen
// part to `out`, and the info list when asked. Returns the exit status, as
// program/program_run.h has it: 1 when a line was passed over, a file could not be read whole
// or written, or the chosen part is not there, 2 for a refused command line.
// Both streams are flushed.
int runUptreeNodelist(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

}  // namespace uptree::nodelist
