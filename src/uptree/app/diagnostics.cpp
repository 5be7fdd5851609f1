#include "app/diagnostics.h"

#include <cstring>

namespace uptree {

void Diagnostics::report(std::string_view message) {
  std::string line = programArgument_;
  line += ": ";
  line += message;
  err_.writeLine(line);
}

void Diagnostics::invalidOption(char letter) {
  report(std::string("invalid option -") + letter);
}

void Diagnostics::missingArgument(char letter) {
  report(std::string("no argument for -") + letter);
}

void Diagnostics::cannotOpen(std::string_view file, int error) {
  inputNotReadWhole_ = true;
  std::string message = "cannot open ";
  message += file;
  message += ": ";
  message += std::strerror(error);
  report(message);
}

void Diagnostics::linkRefused(const Address& uplink, const Address& downlink,
                              const LinkResult& result) {
  switch (result.outcome) {
    case LinkOutcome::noRoot:
      err_.writeLine("Error, tree is NULL");
      return;
    case LinkOutcome::downlinkPresent:
      err_.writeLine("Error, " + nameOf(downlink) + " already added");
      err_.writeLine(": " + nameOf(result.found, result.foundInfo));
      return;
    case LinkOutcome::uplinkMissing:
      err_.writeLine("Error, cannot found " + nameOf(uplink));
      return;
    case LinkOutcome::added:
      return;
  }
}

void Diagnostics::readingStopped(std::string_view file, std::size_t line, std::string_view item,
                                 StopReason reason) {
  inputNotReadWhole_ = true;
  report(readingStoppedText(file, line, item, reason));
}

void Diagnostics::printingTree() {
  err_.writeLine("printing tree");
}

void Diagnostics::writeError(int error) {
  std::string message = "write error: ";
  message += std::strerror(error);
  report(message);
}

}  // namespace uptree
