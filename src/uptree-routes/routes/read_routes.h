#pragma once

#include <string>

#include "address/address.h"
#include "address/address_reader.h"
#include "routes/area_names.h"
#include "routes/diagnostics.h"
#include "routes/node_keys.h"
#include "routes/route_table.h"

namespace uptree::routes {

// Reads the path file `file` into `table`, its records below `head`, their areas named in
// `areas` and their nodes keyed in `nodes`. A file that cannot be opened, and a reading that
// stops before the end, are said on `diagnostics`; what was read before a stop is counted,
// the record it cuts short not.
void readRoutes(const std::string& file, const Address& head, AddressReader& addresses,
                AreaNames& areas, NodeKeys& nodes, RouteTable& table, Diagnostics& diagnostics);

}  // namespace uptree::routes
