#pragma once

// The usage text uptree writes for `-h` and after an option error, as the tests expect it,
// with the build's version.

#include <string>
#include <string_view>

#include "version.h"

namespace uptree::testing {

inline std::string expectedUsage(std::string_view programName) {
  return "uptree " UPTREE_VERSION " - delivery tree of a FidoNet-style network\n Usage:\n\n" +
         std::string(programName) +
         " [-ht] [-f <treefile>]|[-g <treefile> -a <addr>] [-i <ip-list>]\n\n"
         " h\tprint this help end exit\n"
         " t\tdon't put program name into generated tree\n"
         " f\tspecify tree info file in <uplink> <downlink> format\n"
         " g\tspecify tree info file in GoldEd's path format (not implemented)\n"
         " a\tspecify 4D head address (used with GoldEd's path format file)\n"
         " i\tspecify \"IP\" info file (see example for more info)\n"
         "\n You must specify else -f or -g parameter.\n\n";
}

}  // namespace uptree::testing
