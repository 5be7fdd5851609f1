/*
 * Builds each message as a whole and sends it through report, which puts the program argument in
 * front and makes a single writeLine call for the complete line.
 */
#include "output/diagnostics.h"

#include <cstring>

namespace uptree {

void Diagnostics::report(std::string_view message) {
  std::string line = programArgument_;
  line += ": ";
  line += message;
  err_.writeLine(line);
}

void Diagnostics::cannotOpen(std::string_view file, int error) {
  std::string message = "cannot open ";
  message += file;
  message += ": ";
  message += std::strerror(error);
  report(message);
}

void Diagnostics::writeError(int error) {
  std::string message = "write error: ";
  message += std::strerror(error);
  report(message);
}

}  // namespace uptree
