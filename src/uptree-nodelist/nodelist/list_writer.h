#pragma once

// Writes the two lists uptree reads: the link list, "<uplink> <downlink>" one to a line, for
// uptree -f, and the info list, "<address> <word>" one to a line, for uptree -i. Addresses are
// written whole, zone:net/node.point, so that neither list depends on the line before.

#include <string_view>

#include "address/address.h"
#include "io/output_stream.h"

namespace uptree::nodelist {

class ListWriter {
 public:
  // `info` may be null: no info list is written.
  ListWriter(OutputStream& links, OutputStream* info) : links_(links), info_(info) {}

  void link(const Address& uplink, const Address& downlink);
  void info(const Address& address, std::string_view word);

 private:
  OutputStream& links_;
  OutputStream* info_;
};

}  // namespace uptree::nodelist
