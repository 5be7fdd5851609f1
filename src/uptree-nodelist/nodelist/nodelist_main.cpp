#include "nodelist/nodelist_run.h"
#include "program/program_main.h"

int main(int argc, char** argv) {
  return uptree::program::runMain(argc, argv, uptree::nodelist::runUptreeNodelist);
}
