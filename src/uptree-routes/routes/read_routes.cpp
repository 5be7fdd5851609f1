#include "routes/read_routes.h"

#include "pathfile/path_records.h"
#include "reading/byte_stream.h"
#include "routes/route_tails.h"
#include "threads/batch_pipe.h"

namespace uptree::routes {

void readRoutes(const std::string& file, const Address& head, AddressReader& addresses,
                AreaNames& areas, NodeKeys& nodes, RouteTable& table, Diagnostics& diagnostics) {
  int error = 0;
  ByteStream in = ByteStream::overFile(file, error);
  if (error != 0) {
    diagnostics.cannotOpen(file, error);
    return;
  }
  // The area is the first word of a record, whatever byte ended the path before it.
  PathRecordReader records(in, addresses, head, PathEnd::beginsNextRecord);
  // The records are read, and their routes hashed, on a thread of their own while the table
  // counts the ones before.
  auto readRecords = [&](BatchSink<RouteBatch>& out) {
    const std::uint64_t headKey = nodes.keyOf(head);
    PathRecord record;
    std::vector<std::uint64_t> route;
    RouteTails<std::uint64_t> tails;
    while (records.next(record)) {
      // A record that a stop cuts short is left out: where its path went from the last whole
      // address on is not known.
      if (record.path.empty() || records.stop()) continue;
      // A last address equal to the head is the head itself, which added itself; else the
      // head ends the route.
      route.clear();
      for (const Address& node : record.path) route.push_back(nodes.keyOf(node));
      if (record.path.back() != head) route.push_back(headKey);
      const std::uint32_t area = areas.idOf(record.area);
      RouteBatch& batch = out.batch();
      batch.add(area, record.number, route, tails.sharedBy(area, route));
      tails.keep(area, route);
      if (batch.full()) out.send();
    }
    out.send();
  };
  readInBatches<RouteBatch>(readRecords, [&](const RouteBatch& batch) { table.count(batch); });
  if (const auto& stop = records.stop())
    diagnostics.readingStopped(file, in.lineAt(stop->at), stoppedItem(in, *stop), stop->reason);
}

}  // namespace uptree::routes
