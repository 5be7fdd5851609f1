#include "app/messages.h"

#include <cstring>

namespace uptree {

const std::string_view kOutOfMemoryLine = "Virtual memory exceeded in `new'\n";

void Messages::report(std::string_view message) {
  std::string line = programArgument_;
  line += ": ";
  line += message;
  err_.writeLine(line);
}

void Messages::invalidOption(char letter) {
  report(std::string("invalid option -") + letter);
}

void Messages::missingArgument(char letter) {
  report(std::string("no argument for -") + letter);
}

void Messages::cannotOpen(std::string_view file, int error) {
  std::string message = "cannot open ";
  message += file;
  message += ": ";
  message += std::strerror(error);
  report(message);
}

void Messages::linkRefused(const Address& uplink, const Address& downlink,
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

void Messages::printingTree() {
  err_.writeLine("printing tree");
}

void Messages::writeError(int error) {
  std::string message = "write error: ";
  message += std::strerror(error);
  report(message);
}

}  // namespace uptree
