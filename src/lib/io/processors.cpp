#include "io/processors.h"

#include "io/platform.h"

namespace uptree {

bool secondProcessorAvailable() {
  static const bool available = platform::processorsForThisProcess() >= 2;
  return available;
}

}  // namespace uptree
