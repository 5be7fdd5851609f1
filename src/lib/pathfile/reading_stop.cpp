/*
 * Words the single line that reports a stopped reading: file, line number, the item as quotedBytes
 * shows it, and a fixed phrase for the reason.
 */
#include "pathfile/reading_stop.h"

#include "bytes/byte_rules.h"

namespace uptree {

namespace {

std::string_view reasonText(StopReason reason) {
  switch (reason) {
    case StopReason::notAnAddress:
      return "not an address";
    case StopReason::cutOffByTheEnd:
      return "cut off by the end of the file";
    case StopReason::noDownlinkFollows:
      return "no downlink follows";
    case StopReason::noWordFollows:
      return "no word follows";
  }
  // A value outside the enumeration ends up here; the line then stops after its last colon and
  // space.
  return {};
}

}  // namespace

std::string readingStoppedText(std::string_view file, std::size_t line, std::string_view item,
                               StopReason reason) {
  std::string text(file);
  text += ':';
  text += std::to_string(line);
  text += ": reading stopped at '";
  text += quotedBytes(item);
  text += "': ";
  text += reasonText(reason);
  return text;
}

}  // namespace uptree
