#pragma once

// What the command line asks a run to do.

#include <optional>
#include <string>

#include "address/address.h"

namespace uptree {

struct RunSettings {
  std::optional<std::string> linkFileName;
  std::optional<std::string> pathFileName;
  std::optional<std::string> infoFileName;
  bool showBanner = true;
  Address headAddress = defaultHeadAddress();
};

}  // namespace uptree
