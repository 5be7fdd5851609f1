#pragma once

// Squish bases holding test messages: the data file (.sqd) with its frames linked both ways
// and the index (.sqi), built in memory so that a test can damage a field before it writes
// them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/binary_builder.h"
#include "support/message_writer.h"

namespace uptree::testing {

// Where the fields a test may damage lie in a frame header, and the sizes before the text.
constexpr std::size_t kSquishBaseHeaderSize = 256;
constexpr std::size_t kSquishFrameHeaderSize = 28;
constexpr std::size_t kSquishNextFrameField = 4;
constexpr std::size_t kSquishFrameLengthField = 12;
constexpr std::size_t kSquishMessageLengthField = 16;
constexpr std::size_t kSquishControlLengthField = 20;
constexpr std::size_t kSquishFrameTypeField = 24;
constexpr std::size_t kSquishMessageHeaderSize = 238;
constexpr std::size_t kSquishIndexEntrySize = 12;

struct SquishMessage {
  TestMessage message;                        // its PATH lines end the text, after the SEEN-BY line
  std::vector<std::string> controlPathLines;  // PATH lines kept in the control information
  bool nulAfterEachKludge = false;  // the control information's kludges each end with a NUL
  bool deleted = false;             // in a free frame, out of the index and the message list
  bool withoutControl = false;      // no control information at all
  bool withoutText = false;         // no text at all, not even its NUL
};

SquishMessage squishEchomail(const TestMessage& message);

struct SquishBase {
  BinaryBuilder data;
  BinaryBuilder index;
  std::vector<std::size_t> frameAt;          // each message's frame offset in the .sqd
  std::vector<std::uint32_t> messageLength;  // and the length of the message it holds
};

// Every message in a frame of its own, in order; the frames keep a few spare bytes each.
SquishBase squishBase(const std::vector<SquishMessage>& messages);

// Writes <stem>.sqd and <stem>.sqi.
void writeSquishBase(const std::string& stem, const SquishBase& base);

}  // namespace uptree::testing
