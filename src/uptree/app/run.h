#pragma once

// One run of uptree from its command line to its exit status.

#include "io/output_stream.h"
#include "program/program_run.h"

namespace uptree {

constexpr int kStatusTreePrinted = program::kStatusDone;
// An input file was not opened or not read to its end: the drawing, still printed, lacks what
// that file held. Standard output that did not take the drawing or the usage text (a reader
// that went away, a closed pipe, is not such a failure) ends with the same status.
constexpr int kStatusInputNotRead = program::kStatusFault;

// Parses the options, builds the tree from the chosen file, applies the info list, draws the
// tree on `out` and closes with the banner. Returns the exit status, 10 after the usage text
// (app/command_line.h). Both streams are flushed.
int runUptree(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

}  // namespace uptree
