#pragma once

// One run of uptree-routes from its command line to its exit status.

#include "io/output_stream.h"

namespace uptree::routes {

constexpr int kStatusRead = 0;         // every file read whole, whether or not a line was written
constexpr int kStatusFaultyInput = 1;  // a file not opened or not read whole, or output failed
constexpr int kStatusUsageError = 2;

// Reads the options and every path file, writes the routes to `out` and returns the exit
// status. Both streams are flushed.
int runUptreeRoutes(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

}  // namespace uptree::routes
