#include "routes/routes_run.h"

#include "address/address_reader.h"
#include "program/output_closing.h"
#include "routes/diagnostics.h"
#include "routes/options.h"
#include "routes/read_routes.h"
#include "routes/route_table.h"

namespace uptree::routes {

namespace {

int closeOutput(OutputStream& out, OutputStream& err, Diagnostics& diagnostics) {
  program::closeOutput(out, err, [&](int error) { diagnostics.writeError(error); });
  return diagnostics.anyFault() ? kStatusFaultyInput : kStatusRead;
}

}  // namespace

int runUptreeRoutes(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  out.tie(err);
  err.tie(out);
  Diagnostics diagnostics(err);
  Settings settings;
  switch (parseOptions(argc, argv, settings, diagnostics)) {
    case program::OptionsEnd::usageAsked:
      out.write(usageText());
      return closeOutput(out, err, diagnostics);
    case program::OptionsEnd::optionError:
      err.flush();
      return kStatusUsageError;
    case program::OptionsEnd::operands:
      break;
  }
  // One reader for the run, as uptree reads its files.
  AddressReader addresses;
  AreaNames areas;
  RouteTable table;
  for (const std::string& file : settings.files)
    readRoutes(file, settings.head, addresses, areas, table, diagnostics);
  table.write(out, areas);
  return closeOutput(out, err, diagnostics);
}

}  // namespace uptree::routes
