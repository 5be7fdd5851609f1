#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"

namespace uptree {

namespace {

void addReported(LinkTree& tree, const Address& uplink, const Address& downlink,
                 ReadReport& report) {
  LinkResult result = tree.addLink(uplink, downlink);
  if (result.outcome != LinkOutcome::added) report.linkRefused(uplink, downlink, result);
}

// The reads of the last pair tell where the reading stopped: in the uplink, after an uplink
// that no downlink follows, or in the downlink. A pair read complete ends the file cleanly.
// The quoted uplink ends where the downlink was due, before an end-of-file mark glued to it.
std::optional<ReadingStop> stopOfPair(const ByteStream& in, const AddressRead& uplink,
                                      const AddressRead& downlink) {
  if (!uplink.complete) return stopAtFailedRead(in, uplink);
  if (!beganBeforeTheEnd(in, downlink))
    return ReadingStop{uplink.start, StopReason::noDownlinkFollows, downlink.start};
  return stopAtFailedRead(in, downlink);
}

}  // namespace

void readLinkList(const std::string& fileName, Address head, LinkTree& tree,
                  AddressReader& addresses, ReadReport& report) {
  ByteStream in = openInput(fileName, report);
  Address uplink = head;
  Address downlink = defaultHeadAddress();
  AddressRead uplinkRead = addresses.read(in, uplink);
  tree.setRoot(uplink);
  AddressRead downlinkRead = addresses.read(in, downlink);
  while (!in.failed()) {
    addReported(tree, uplink, downlink, report);
    uplinkRead = addresses.read(in, uplink);
    downlinkRead = addresses.read(in, downlink);
  }
  // A last downlink whose numbers were all read, only its look-ahead for a point meeting the
  // end of the file, completes its pair.
  if (downlinkRead.complete) addReported(tree, uplink, downlink, report);
  reportStop(report, fileName, in, stopOfPair(in, uplinkRead, downlinkRead));
}

}  // namespace uptree
