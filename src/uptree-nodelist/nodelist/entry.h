#pragma once

// One line of a nodelist, a nodelist segment or a point list, read into its parts:
//   <keyword>,<number>,<system>,<place>,<sysop>,<phone>,<speed>[,<flag>...]
//   Boss,<zone>:<net>/<node>
// Whitespace around a field is passed over, keywords are read in any case, and the fields are
// views into the line.

#include <cstdint>
#include <optional>
#include <string_view>

#include "address/address.h"
#include "nodelist/diagnostics.h"

namespace uptree::nodelist {

enum class Keyword {
  zone,
  region,
  host,
  hub,
  node,   // the empty keyword, Pvt, Hold and Down
  point,  // Point
  boss,
  unknown,
};

struct Entry {
  Keyword keyword = Keyword::unknown;
  std::int32_t number = 0;
  Address boss;  // for Boss
  std::string_view system;
  std::string_view place;
  std::string_view sysop;
  std::string_view flags;  // everything behind the speed field, commas included
};

// Why a line is not an entry: the fault and the bytes it names.
struct LineFault {
  Fault fault;
  std::string_view detail;
};

enum class LineKind { blank, comment, entry, damaged };

// Reads `line` into `entry`. For a damaged line `fault` says why, and entry.keyword is still
// set when the keyword was one of the known ones.
LineKind readLine(std::string_view line, Entry& entry, LineFault& fault);

// The addresses that name an entry or a part of the nodelist, each read whole as the shared
// address reader reads an address FidoNet software writes (readFidoAddress), the zone given:
// zone:net/node, and zone:net/node.point where `point` allows it.
enum class PointPart { refused, allowed };
std::optional<Address> readZonedAddress(std::string_view text, PointPart point);
// zone:net, a region's or a net's address, its two numbers read as readFidoNumber reads them.
std::optional<Address> readZoneAndNet(std::string_view text);

}  // namespace uptree::nodelist
