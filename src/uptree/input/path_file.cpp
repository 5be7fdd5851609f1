#include <vector>

#include "input/expected_items.h"
#include "input/link_batch.h"
#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"
#include "input/recent_path_nodes.h"
#include "pathfile/path_records.h"
#include "threads/batch_pipe.h"

namespace uptree {

namespace {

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
  PathRecordReader records(in, addresses, head, PathEnd::dropped);
  // The records are read on a thread of their own while the tree takes the links of the ones
  // before; refusals pass without a word.
  auto readRecords = [&](BatchSink<LinkBatch>& out) {
    PathRecord record;
    RecentPathNodes recent(root);
    for (std::size_t count = 1; records.next(record); ++count) {
      if (!record.path.empty()) linksOfPath(root, record.path, recent, out.batch().links);
      for (const Address& address : record.path) recent.remember(address);
      if (count == kItemsToEstimateFrom) out.batch().expectedNodes = expectedItems(in, count);
      if (out.batch().full()) out.send();
    }
    out.send();
  };
  auto addRecords = [&](LinkBatch& batch) {
    addBatch(tree, batch, [](const Link&, const LinkResult&) {});
  };
  readInBatches<LinkBatch>(readRecords, addRecords);
  reportStop(report, fileName, in, records.stop());
}

}  // namespace uptree
