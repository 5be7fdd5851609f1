/*
 * Has readingStoppedText word the line from its four parts and passes it to fault.
 */
#include "routes/diagnostics.h"

#include <string>

namespace uptree::routes {

void Diagnostics::readingStopped(std::string_view file, std::size_t line, std::string_view item,
                                 StopReason reason) {
  fault(readingStoppedText(file, line, item, reason));
}

}  // namespace uptree::routes
