#include "mail/paths_run.h"
#include "program/program_main.h"

// Memory is asked for as messages need it; when it runs out, the records written so far are
// kept on standard output.
int main(int argc, char** argv) {
  return uptree::program::runMain(argc, argv, uptree::mail::runUptreePaths);
}
