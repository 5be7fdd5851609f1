#include "routes/read_routes.h"

#include <span>
#include <string_view>
#include <vector>

#include "pathfile/path_records.h"
#include "reading/byte_stream.h"
#include "threads/batch_pipe.h"

namespace uptree::routes {

namespace {

// Records handed from the reading thread to the counting one: each record's words, which stay
// in the input, and where its path ends in the batch's addresses.
struct RecordBatch {
  struct Record {
    std::string_view area;
    std::string_view number;
    std::size_t end;
  };
  // As many as a batch of uptree's links: the ring of batches outgrows a processor's own cache.
  static constexpr std::size_t kAddresses = 4096;

  std::vector<Address> addresses;
  std::vector<Record> records;

  bool full() const { return addresses.size() >= kAddresses; }
  void clear() {
    addresses.clear();
    records.clear();
  }
};

}  // namespace

void readRoutes(const std::string& file, const Address& head, AddressReader& addresses,
                RouteTable& table, Diagnostics& diagnostics) {
  int error = 0;
  ByteStream in = ByteStream::overFile(file, error);
  if (error != 0) {
    diagnostics.cannotOpen(file, error);
    return;
  }
  // The area is the first word of a record, whatever byte ended the path before it.
  PathRecordReader records(in, addresses, head, PathEnd::beginsNextRecord);
  // The records are read on a thread of their own while the table counts the ones before.
  auto readRecords = [&](BatchSink<RecordBatch>& out) {
    PathRecord record;
    while (records.next(record)) {
      // A record that a stop cuts short is left out: where its path went from the last whole
      // address on is not known.
      if (record.path.empty() || records.stop()) continue;
      RecordBatch& batch = out.batch();
      batch.addresses.insert(batch.addresses.end(), record.path.begin(), record.path.end());
      batch.records.push_back({record.area, record.number, batch.addresses.size()});
      if (batch.full()) out.send();
    }
    out.send();
  };
  auto countRecords = [&](const RecordBatch& batch) {
    const std::span<const Address> all(batch.addresses);
    std::size_t begin = 0;
    for (const RecordBatch::Record& record : batch.records) {
      table.addRecord(record.area, record.number, all.subspan(begin, record.end - begin), head);
      begin = record.end;
    }
  };
  readInBatches<RecordBatch>(readRecords, countRecords);
  table.countPending();
  if (const auto& stop = records.stop())
    diagnostics.readingStopped(file, in.lineAt(stop->at), stoppedItem(in, *stop), stop->reason);
}

}  // namespace uptree::routes
