#include "routes/read_routes.h"

#include "io/byte_stream.h"
#include "pathfile/path_records.h"

namespace uptree::routes {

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
  PathRecord record;
  // A record that a stop cuts short is left out: where its path went from the last whole
  // address on is not known.
  while (records.next(record))
    if (!record.path.empty() && !records.stop())
      table.addRecord(record.area, record.number, record.path, head);
  if (const auto& stop = records.stop())
    diagnostics.readingStopped(file, in.lineAt(stop->at), stoppedItem(in, *stop), stop->reason);
}

}  // namespace uptree::routes
