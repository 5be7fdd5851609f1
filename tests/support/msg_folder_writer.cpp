#include "support/msg_folder_writer.h"

#include <fstream>

#include "support/binary_builder.h"

namespace uptree::testing {

std::string storedMessage(const TestMessage& message) {
  BinaryBuilder bytes;
  bytes.fixed("Sysop", 36).fixed("All", 36).fixed("Test subject", 72);
  bytes.fixed("22 Dec 26  10:30:00", 20);
  // Times read, destination node, origin node, cost, origin net, destination net, eight
  // bytes of dates, reply, attributes, next reply.
  bytes.u16(0).u16(1).u16(1042).u16(0).u16(5020).u16(5020).zeros(8).u16(0).u16(0x0100).u16(0);
  bytes.cText(messageText(message));
  return bytes.bytes();
}

void writeMsgFolder(const std::string& folder,
                    const std::vector<std::pair<std::uint64_t, TestMessage>>& messages) {
  for (const auto& [number, message] : messages) {
    std::ofstream file(folder + "/" + std::to_string(number) + ".MSG", std::ios::binary);
    file << storedMessage(message);
  }
}

}  // namespace uptree::testing
