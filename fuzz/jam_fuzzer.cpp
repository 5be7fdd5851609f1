// The JAM reader: the fuzz input's parts become the files echo.jhr, echo.jdt and echo.jdx of
// one base, which is then read by its name with the same checks as a packet.

#include "base_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  uptree::fuzz::writeBaseFiles(uptree::fuzz::asText(data, size),
                               {"echo.jhr", "echo.jdt", "echo.jdx"});
  uptree::fuzz::checkMailRead(uptree::fuzz::ScratchFolder::instance().path() + "/echo");
  return 0;
}
