#include <vector>

#include "input/batch_pipe.h"
#include "input/expected_items.h"
#include "input/link_batch.h"
#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"
#include "input/recent_path_nodes.h"

namespace uptree {

namespace {

// Reads the path of one record: addresses, each beginning with a digit, up to the first byte
// that cannot begin one. That byte, the terminator, is consumed. An address that is not
// complete ends the reading, and is the place where it stopped. `slot` holds the last address
// read, whose fields an address read incomplete keeps.
void readPath(ByteStream& in, Address& slot, AddressReader& addresses, std::vector<Address>& path,
              std::optional<ReadingStop>& stop) {
  for (;;) {
    if (addresses.readPlainPath(in, path) > 0) {
      slot = path.back();
      stop.reset();
    }
    if (!in.digitFollows()) break;
    stop = stopAtFailedRead(in, addresses.read(in, slot));
    path.push_back(slot);
  }
  char terminator = 0;
  in.readChar(terminator);
}

// The last address of the path goes under the root, every other under the one after it; a
// link down to an address of a recent path is left out, since the tree would refuse it.
void linksOfPath(const Address& root, const std::vector<Address>& path,
                 const RecentPathNodes& recent, std::vector<Link>& links) {
  auto link = [&](const Address& uplink, const Address& downlink) {
    if (!recent.holds(downlink)) links.push_back({uplink, downlink});
  };
  link(root, path.back());
  for (std::size_t k = path.size() - 1; k > 0; --k) link(path[k], path[k - 1]);
}

}  // namespace

void readPathFile(const std::string& fileName, Address head, LinkTree& tree,
                  AddressReader& addresses, ReadReport& report) {
  ByteStream in = openInput(fileName, report);
  tree.setRoot(head);
  const Address root = head;
  std::optional<ReadingStop> stop;
  // The records are read on a thread of their own while the tree takes the links of the ones
  // before; refusals pass without a word.
  auto readRecords = [&](BatchSink<LinkBatch>& out) {
    Address slot = head;
    std::vector<Address> path;
    RecentPathNodes recent(root);
    for (std::size_t records = 1; !in.failed(); ++records) {
      path.clear();
      addresses.restartFrom(root);
      in.skipWord();
      in.skipWord();
      readPath(in, slot, addresses, path, stop);
      if (!path.empty()) linksOfPath(root, path, recent, out.batch().links);
      for (const Address& address : path) recent.remember(address);
      if (records == kItemsToEstimateFrom) out.batch().expectedNodes = expectedItems(in, records);
      if (out.batch().full()) out.send();
    }
    out.send();
  };
  auto addRecords = [&](LinkBatch& batch) {
    addBatch(tree, batch, [](const Link&, const LinkResult&) {});
  };
  readInBatches<LinkBatch>(readRecords, addRecords);
  reportStop(report, fileName, in, stop);
}

}  // namespace uptree
