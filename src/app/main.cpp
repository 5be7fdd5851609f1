#include <unistd.h>

#include "app/run.h"

int main(int argc, char** argv) {
  uptree::OutputStream out(STDOUT_FILENO);
  uptree::OutputStream err(STDERR_FILENO);
  uptree::endRunWhenMemoryRunsOut(err);
  return uptree::runUptree(argc, argv, out, err);
}
