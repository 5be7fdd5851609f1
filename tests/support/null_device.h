#pragma once

#include <string>

namespace uptree::testing {

// The file that takes any number of bytes, keeps none and reads as empty: /dev/null, or NUL
// on Windows.
inline std::string nullDevice() {
#ifdef _WIN32
  return "NUL";
#else
  return "/dev/null";
#endif
}

}  // namespace uptree::testing
