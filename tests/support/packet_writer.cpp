#include "support/packet_writer.h"

#include "support/binary_builder.h"

namespace uptree::testing {

std::string packetHeader(PacketHeader header) {
  BinaryBuilder bytes;
  if (header == PacketHeader::twoTwo) {
    // Nodes and points of both systems, eight reserved bytes, sub-version 2.
    bytes.u16(1042).u16(1).u16(0).u16(0).zeros(8).u16(2);
  } else {
    // Nodes, then year, month, day, hour, minute, second and baud.
    bytes.u16(1042).u16(1).u16(2026).u16(11).u16(22).u16(10).u16(30).u16(0).u16(0);
  }
  bytes.u16(2).u16(5020).u16(5020).u8(0xFE).u8(1).fixed("secret", 8);
  if (header == PacketHeader::twoTwo) {
    bytes.u16(2).u16(2).fixed("fidonet", 8).fixed("fidonet", 8).zeros(4);
  } else if (header == PacketHeader::twoPlus) {
    // Zones, aux net, the byte-swapped copy of the capability word, product and revision,
    // the capability word itself, zones and points again, product data.
    bytes.u16(2)
        .u16(2)
        .u16(0)
        .u16(0x0100)
        .u8(0)
        .u8(1)
        .u16(0x0001)
        .u16(2)
        .u16(2)
        .u16(0)
        .u16(0)
        .zeros(4);
  } else {
    bytes.u16(2).u16(2).zeros(20);
  }
  return bytes.bytes();
}

std::string packedMessage(const TestMessage& message) {
  BinaryBuilder bytes;
  bytes.u16(2).u16(1042).u16(1).u16(5020).u16(5020).u16(0).u16(0);
  bytes.fixed("22 Dec 26  10:30:00", 20);
  bytes.cText("All").cText("Sysop").cText("Test subject");
  bytes.cText(messageText(message));
  return bytes.bytes();
}

std::string packetOf(const std::vector<TestMessage>& messages, PacketHeader header) {
  std::string packet = packetHeader(header);
  for (const TestMessage& message : messages) packet += packedMessage(message);
  packet.append(2, '\0');
  return packet;
}

}  // namespace uptree::testing
