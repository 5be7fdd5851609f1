/*
 * Drives a run of uptree-routes: the shared program runner gets the command line and writeRoutes,
 * which gathers all path files into one table before writing it.
 */
#include "routes/routes_run.h"

#include "address/address_reader.h"
#include "routes/diagnostics.h"
#include "routes/options.h"
#include "routes/read_routes.h"
#include "routes/route_table.h"

namespace uptree::routes {

namespace {

void writeRoutes(const Settings& settings, OutputStream& out, Diagnostics& diagnostics) {
  // One reader for the run, as uptree reads its files.
  AddressReader addresses;
  AreaNames areas;
  NodeKeys nodes;
  RouteTable table;
  // The files share the reader, names, keys and table, so their order on the command line matters.
  for (const std::string& file : settings.files)
    readRoutes(file, settings.head, addresses, areas, nodes, table, diagnostics);
  table.write(out, areas, nodes);
}

}  // namespace

int runUptreeRoutes(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  return program::runProgram(argc, argv, out, err, commandLine, writeRoutes);
}

}  // namespace uptree::routes
