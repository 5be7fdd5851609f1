/*
 * Runs the program on standard output and standard error, and turns a failed memory request into a
 * message and the faulty-input status.
 */
#include <unistd.h>

#include <new>
#include <stdexcept>

#include "mail/messages.h"
#include "mail/paths_run.h"

int main(int argc, char** argv) {
  uptree::OutputStream out(STDOUT_FILENO);
  uptree::OutputStream err(STDERR_FILENO);
  try {
    return uptree::mail::runUptreePaths(argc, argv, out, err);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  uptree::mail::Messages messages(err);
  messages.outOfMemory();
  err.flush();
  return uptree::mail::kStatusFaultyInput;
}
