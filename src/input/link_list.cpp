#include "input/open_input.h"
#include "input/readers.h"

namespace uptree {

namespace {

void addReported(LinkTree& tree, const Address& uplink, const Address& downlink,
                 ReadReport& report) {
  LinkResult result = tree.addLink(uplink, downlink);
  if (result.outcome != LinkOutcome::added) report.linkRefused(uplink, downlink, result);
}

}  // namespace

void readLinkList(const std::string& fileName, Address head, LinkTree& tree,
                  AddressReader& addresses, ReadReport& report) {
  ByteStream in = openInput(fileName, report);
  Address uplink = head;
  Address downlink = defaultHeadAddress();
  addresses.read(in, uplink);
  tree.setRoot(uplink);
  bool complete = addresses.read(in, downlink);
  while (!in.failed()) {
    addReported(tree, uplink, downlink, report);
    addresses.read(in, uplink);
    complete = addresses.read(in, downlink);
  }
  // A last downlink whose numbers were all read, only its look-ahead for a point meeting the
  // end of the file, completes its pair.
  if (complete) addReported(tree, uplink, downlink, report);
}

}  // namespace uptree
