#pragma once

// JAM bases holding test messages: the header file (.jhr), the texts (.jdt) and the index
// (.jdx), built in memory so that a test can damage a field before it writes them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/binary_builder.h"
#include "support/message_writer.h"

namespace uptree::testing {

// Where the fields a test may damage lie in a message header.
constexpr std::size_t kJamSubfieldLengthField = 8;
constexpr std::size_t kJamTextOffsetField = 60;
constexpr std::size_t kJamTextLengthField = 64;
constexpr std::size_t kJamHeaderSize = 76;
constexpr std::size_t kJamBaseHeaderSize = 1024;

struct JamMessage {
  std::vector<std::string> path2D;  // one PATH2D subfield each, in order
  std::string text;                 // the text in the .jdt, with any PATH lines it holds
  bool deleted = false;             // the header's deleted attribute is set
  bool gone = false;                // the index entry is marked empty, the header kept
  bool withoutSubfields = false;    // no subfields at all, not even names and addresses
};

// A message as a tosser stores echomail: its PATH lines as PATH2D subfields, the text
// without its AREA line, kludges or SEEN-BY and PATH lines.
JamMessage jamEchomail(const TestMessage& message);

struct JamBase {
  BinaryBuilder headers;
  BinaryBuilder texts;
  BinaryBuilder index;
  std::vector<std::size_t> headerAt;  // each message's header offset in the .jhr
  std::vector<std::size_t> textAt;    // each message's text offset in the .jdt
};

// The messages numbered from `firstNumber` on, each with a few subfields beside its PATH2D
// ones (addresses, names, MSGID, SEEN-BY).
JamBase jamBase(std::uint32_t firstNumber, const std::vector<JamMessage>& messages);

// Writes <stem>.jhr, <stem>.jdt and <stem>.jdx (in capitals when `upperCase`).
void writeJamBase(const std::string& stem, const JamBase& base, bool upperCase = false);

}  // namespace uptree::testing
