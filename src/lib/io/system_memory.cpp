/*
 * Writes the line in as many pieces as descriptor 2 accepts, then exits even if a write fails.
 */
#include "io/system_memory.h"

#include "io/platform.h"

namespace uptree::platform {

void endProcessWithLine(std::string_view line, int status) {
  int error = 0;
  while (!line.empty()) {
    const std::int64_t written = writeSome(2, line.data(), line.size(), error);
    // A count of 0 stops too, or the loop could spin without progress.
    if (written <= 0) break;
    line.remove_prefix(static_cast<std::size_t>(written));
  }
  exitNow(status);
}

}  // namespace uptree::platform
