#pragma once

// The last step of every program's run: its output handed to the system, and a failed write
// reported once.

#include <functional>

#include "io/output_stream.h"

namespace uptree::program {

// Flushes `out`, then `err`. When `out` could not write its bytes, for another reason than a
// reader that went away (a closed pipe), `reportWriteError` gets the system's error number
// first, so its line goes out with `err`. Returns true when the output reached its reader.
bool closeOutput(OutputStream& out, OutputStream& err,
                 const std::function<void(int error)>& reportWriteError);

}  // namespace uptree::program
