#include "app/diagnostics.h"

namespace uptree {

void Diagnostics::linkRefused(const Address& uplink, const Address& downlink,
                              const LinkResult& result) {
  switch (result.outcome) {
    case LinkOutcome::noRoot:
      plainLine("Error, tree is NULL");
      return;
    case LinkOutcome::downlinkPresent:
      plainLine("Error, " + nameOf(downlink) + " already added");
      plainLine(": " + nameOf(result.found, result.foundInfo));
      return;
    case LinkOutcome::uplinkMissing:
      plainLine("Error, cannot found " + nameOf(uplink));
      return;
    case LinkOutcome::added:
      return;
  }
}

// An input file not read to its end is a fault: the drawing lacks what the file held, and the
// run must not end as a success.
void Diagnostics::readingStopped(std::string_view file, std::size_t line, std::string_view item,
                                 StopReason reason) {
  fault(readingStoppedText(file, line, item, reason));
}

void Diagnostics::printingTree() {
  plainLine("printing tree");
}

}  // namespace uptree
