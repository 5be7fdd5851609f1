/*
 * Passes the command line and runUptreeRoutes to the shared program entry and returns its status.
 */
#include "program/program_main.h"
#include "routes/routes_run.h"

int main(int argc, char** argv) {
  return uptree::program::runMain(argc, argv, uptree::routes::runUptreeRoutes);
}
