// The *.MSG folder reader: the fuzz input's parts (split at lines holding "==" alone) become
// the files 1.MSG, 2.MSG, ... of one folder (an empty part: no such file), which is then read
// with the same checks as a packet.

#include <filesystem>
#include <string>

#include "fuzz_support.h"

namespace {

constexpr std::size_t kMaxMessages = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& scratch = uptree::fuzz::ScratchFolder::instance();
  const std::string folder = scratch.path() + "/echo";
  std::filesystem::create_directories(folder);
  const auto parts = uptree::fuzz::splitParts(uptree::fuzz::asText(data, size), kMaxMessages);
  for (std::size_t i = 0; i < kMaxMessages; ++i) {
    const std::string name = "echo/" + std::to_string(i + 1) + ".MSG";
    if (i < parts.size() && !parts[i].empty()) {
      scratch.write(name, parts[i]);
    } else {
      std::filesystem::remove(scratch.path() + "/" + name);
    }
  }
  uptree::fuzz::checkMailRead(folder);
  return 0;
}
