#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"

namespace uptree {

namespace {

// The entry whose address or word could not be read: an address read complete was left
// without its word.
std::optional<ReadingStop> stopOfEntry(const ByteStream& in, const AddressRead& address) {
  if (address.complete) return ReadingStop{address.start, StopReason::noWordFollows};
  return stopAtFailedRead(in, address);
}

}  // namespace

void readInfoList(const std::string& fileName, LinkTree& tree, AddressReader& addresses,
                  ReadReport& report) {
  ByteStream in = openInput(fileName, report);
  Address address;
  std::string word;
  for (;;) {
    AddressRead read = addresses.read(in, address);
    in.readWord(word);
    if (in.failed()) {
      reportStop(report, fileName, in, stopOfEntry(in, read));
      return;
    }
    NodeId node = tree.find(address);
    if (node != kNoNode) tree.setInfo(node, word);
  }
}

}  // namespace uptree
