#pragma once

// Every program's main: the two standard streams, the run, and the one end of a run that has
// run out of memory (memory/out_of_memory.h), from the first request for memory to the last.

#include "io/output_stream.h"

namespace uptree::program {

// One run of a program from its command line to its exit status.
using Run = int (*)(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

// Runs `run` over standard output and standard error and returns its status. A standard
// descriptor that the program was started without gets the null device first, so that no file
// the run opens takes its number. Memory running out at any moment, start-up included, ends
// the process with the out-of-memory line and status, after what was written to either stream.
int runMain(int argc, const char* const* argv, Run run);

}  // namespace uptree::program
