/*
 * Runs the program on the process's standard streams.
 */
#include "nodelist/nodelist_run.h"

int main(int argc, char** argv) {
  // Comes before any file is opened, which could otherwise receive a closed standard descriptor's
  // number.
  uptree::fillClosedStandardDescriptors();
  uptree::OutputStream out(uptree::OutputStream::kStandardOutput);
  uptree::OutputStream err(uptree::OutputStream::kStandardError);
  return uptree::nodelist::runUptreeNodelist(argc, argv, out, err);
}
