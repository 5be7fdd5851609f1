// The folder readers: the fuzz input's parts (split at lines holding "==" alone) become the
// files of one folder (an empty part: no such file), which is then read by its name with the
// same checks as a packet. The first parts are *.MSG files; the others are what a folder of
// mail holds instead, packets and the files of a JAM and a Squish base, so that a folder
// without *.MSG files is read as one.

#include <filesystem>
#include <iterator>
#include <string>

#include "fuzz_support.h"

namespace {

constexpr const char* kFiles[] = {"1.MSG", "2.MSG", "3.MSG", "4.MSG", "a.pkt", "b.PKT",
                                  "c.jhr", "c.jdt", "c.jdx", "d.sqd", "d.sqi"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& scratch = uptree::fuzz::ScratchFolder::instance();
  const std::string folder = scratch.path() + "/echo";
  std::filesystem::create_directories(folder);
  const auto parts = uptree::fuzz::splitParts(uptree::fuzz::asText(data, size), std::size(kFiles));
  for (std::size_t i = 0; i < std::size(kFiles); ++i) {
    const std::string name = std::string("echo/") + kFiles[i];
    if (!parts[i].empty()) {
      scratch.write(name, parts[i]);
    } else {
      std::filesystem::remove(scratch.path() + "/" + name);
    }
  }
  uptree::fuzz::checkMailRead(folder);
  return 0;
}
