#pragma once

// Folders of stored messages, one <number>.MSG file each, read in the order of their numbers.
// The area is the tag of the message's AREA line, else the folder's name.

#include "mail/format_reader.h"

namespace uptree::mail {

bool recognisesMsgFolder(const Candidate& candidate);
void readMsgFolder(const ReadContext& context);

}  // namespace uptree::mail
