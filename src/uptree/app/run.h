#pragma once

// One run of uptree from its command line to its exit status.

#include "io/output_stream.h"

namespace uptree {

constexpr int kStatusTreePrinted = 0;
// Standard output did not take the drawing or the usage text (a reader that went away, a
// closed pipe, is not such a failure), or an input file was not opened or not read to its end:
// the drawing, still printed, lacks what that file held.
constexpr int kStatusWriteError = 1;
constexpr int kStatusInputNotRead = 1;
constexpr int kStatusUsage = 10;

// Parses the options, builds the tree from the chosen file, applies the info list, draws the
// tree on `out` and closes with the banner. Returns the exit status. Both streams are flushed.
int runUptree(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

}  // namespace uptree
