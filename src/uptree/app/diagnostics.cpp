#include "app/diagnostics.h"

#include <cstring>

#include "bytes/byte_rules.h"

namespace uptree {

namespace {

std::string_view reasonText(StopReason reason) {
  switch (reason) {
    case StopReason::notAnAddress:
      return "not an address";
    case StopReason::cutOffByTheEnd:
      return "cut off by the end of the file";
    case StopReason::noDownlinkFollows:
      return "no downlink follows";
    case StopReason::noWordFollows:
      return "no word follows";
  }
  return {};
}

}  // namespace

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
  std::string message(file);
  message += ':';
  message += std::to_string(line);
  message += ": reading stopped at '";
  message += quotedBytes(item);
  message += "': ";
  message += reasonText(reason);
  report(message);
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
