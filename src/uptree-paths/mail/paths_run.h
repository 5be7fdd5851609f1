#pragma once

// One run of uptree-paths from its command line to its exit status.

#include "io/output_stream.h"

namespace uptree::mail {

constexpr int kStatusRecordsWritten = 0;
constexpr int kStatusFaultyInput = 1;  // a file could not be read whole, or output failed
constexpr int kStatusUsageError = 2;

// Reads every FILE of the command line in turn and writes its records to `out`. Returns the
// exit status; both streams are flushed.
int runUptreePaths(int argc, const char* const* argv, OutputStream& out, OutputStream& err);

}  // namespace uptree::mail
