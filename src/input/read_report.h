#pragma once

// What the readers have to say while they read. They only report what happened; the run
// words it (app/messages.cpp, the one place where the tool's lines on standard error are
// worded).

#include <string_view>

#include "address/address.h"
#include "tree/link_tree.h"

namespace uptree {

class ReadReport {
 public:
  // An input file that cannot be opened or read; `error` is the system's error number.
  virtual void cannotOpen(std::string_view file, int error) = 0;
  // A link of a link list that the tree refused, with what addLink said about it.
  virtual void linkRefused(const Address& uplink, const Address& downlink,
                           const LinkResult& result) = 0;

 protected:
  ~ReadReport() = default;
};

}  // namespace uptree
