#pragma once

// Folders of stored messages, <number>.MSG each, holding test messages.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/message_writer.h"

namespace uptree::testing {

// The 190-byte header and the text ended by NUL.
std::string storedMessage(const TestMessage& message);

// Writes each message as `folder`/<number>.MSG; the folder exists.
void writeMsgFolder(const std::string& folder,
                    const std::vector<std::pair<std::uint64_t, TestMessage>>& messages);

}  // namespace uptree::testing
