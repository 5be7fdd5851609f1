// The packet reader over arbitrary file content, recognised or not: records that uptree -g
// reads as written, only the program's own lines on stderr, status 1 exactly with a line.

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string packet =
      uptree::fuzz::ScratchFolder::instance().write("in.pkt", uptree::fuzz::asText(data, size));
  uptree::fuzz::checkMailRead(packet);
  return 0;
}
