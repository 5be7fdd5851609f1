#pragma once

// Type 2 packets holding test messages, with each of the three header variants.

#include <string>
#include <vector>

#include "support/message_writer.h"

namespace uptree::testing {

enum class PacketHeader { plain, twoPlus, twoTwo };

// The header, every message packed, and the two NULs that end the packet.
std::string packetOf(const std::vector<TestMessage>& messages,
                     PacketHeader header = PacketHeader::plain);

// One packed message, as it stands inside a packet.
std::string packedMessage(const TestMessage& message);

// The 58-byte packet header alone.
std::string packetHeader(PacketHeader header);

}  // namespace uptree::testing
