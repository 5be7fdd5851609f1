#include "input/expected_items.h"
#include "input/link_batch.h"
#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"
#include "threads/batch_pipe.h"

namespace uptree {

namespace {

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
  // The pairs are read on a thread of their own while the tree takes the ones before; a
  // refused link is reported as the tree refuses it, before the next one is added.
  auto readPairs = [&](BatchSink<LinkBatch>& out) {
    for (std::size_t pairs = 1; !in.failed(); ++pairs) {
      out.batch().links.push_back({uplink, downlink});
      if (pairs == kItemsToEstimateFrom) out.batch().expectedNodes = expectedItems(in, pairs);
      if (out.batch().full()) out.send();
      if (addresses.readPlainPair(in, uplink, downlink)) continue;
      uplinkRead = addresses.read(in, uplink);
      downlinkRead = addresses.read(in, downlink);
    }
    // A last downlink whose numbers were all read, only its look-ahead for a point meeting the
    // end of the file, completes its pair.
    if (downlinkRead.complete) out.batch().links.push_back({uplink, downlink});
    out.send();
  };
  auto addPairs = [&](LinkBatch& batch) {
    addBatch(tree, batch, [&](const Link& link, const LinkResult& result) {
      report.linkRefused(link.uplink, link.downlink, result);
    });
  };
  readInBatches<LinkBatch>(readPairs, addPairs);
  reportStop(report, fileName, in, stopOfPair(in, uplinkRead, downlinkRead));
}

}  // namespace uptree
