#include <new>
#include <stdexcept>

#include "mail/diagnostics.h"
#include "mail/paths_run.h"

// Memory is asked for as messages need it; a request that fails ends the run through here,
// with the records written so far kept on standard output.
int main(int argc, char** argv) {
  uptree::fillClosedStandardDescriptors();
  uptree::OutputStream out(uptree::OutputStream::kStandardOutput);
  uptree::OutputStream err(uptree::OutputStream::kStandardError);
  try {
    return uptree::mail::runUptreePaths(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  out.flush();
  uptree::mail::Diagnostics diagnostics(err);
  diagnostics.outOfMemory();
  err.flush();
  return uptree::mail::kStatusFaultyInput;
}
