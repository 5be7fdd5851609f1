#include <array>
#include <span>

#include "input/expected_items.h"
#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"

namespace uptree {

namespace {

// Pairs go to the tree in batches, which it adds with their loads overlapped; a refused link is
// reported as the tree refuses it, before the next one is added.
class LinkBatch {
 public:
  LinkBatch(LinkTree& tree, ReadReport& report) : tree_(tree), report_(report) {}

  void add(const Address& uplink, const Address& downlink) {
    links_[count_++] = {uplink, downlink};
    if (count_ == links_.size()) flush();
  }
  void flush() {
    tree_.addLinks(std::span<const Link>(links_.data(), count_),
                   [this](const Link& link, const LinkResult& result) {
                     report_.linkRefused(link.uplink, link.downlink, result);
                   });
    count_ = 0;
  }

 private:
  LinkTree& tree_;
  ReadReport& report_;
  std::array<Link, 64> links_;
  std::size_t count_ = 0;
};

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
  LinkBatch links(tree, report);
  for (std::size_t pairs = 1; !in.failed(); ++pairs) {
    links.add(uplink, downlink);
    if (pairs == kItemsToEstimateFrom) tree.expectNodes(expectedItems(in, pairs));
    if (addresses.readPlainPair(in, uplink, downlink)) continue;
    uplinkRead = addresses.read(in, uplink);
    downlinkRead = addresses.read(in, downlink);
  }
  // A last downlink whose numbers were all read, only its look-ahead for a point meeting the
  // end of the file, completes its pair.
  if (downlinkRead.complete) links.add(uplink, downlink);
  links.flush();
  reportStop(report, fileName, in, stopOfPair(in, uplinkRead, downlinkRead));
}

}  // namespace uptree
