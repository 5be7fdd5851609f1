// The Squish reader: the fuzz input's parts become the files echo.sqd and echo.sqi of one
// base, which is then read by its data file's name with the same checks as a packet.

#include "base_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  uptree::fuzz::writeBaseFiles(uptree::fuzz::asText(data, size), {"echo.sqd", "echo.sqi"});
  uptree::fuzz::checkMailRead(uptree::fuzz::ScratchFolder::instance().path() + "/echo.sqd");
  return 0;
}
