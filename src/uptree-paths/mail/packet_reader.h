#pragma once

// Type 2 packets (the plain header and its 2+ and 2.2 variants): packed messages one after the
// other, each with its AREA line; a message's number is its position in the packet from 1.

#include "mail/format_reader.h"

namespace uptree::mail {

bool recognisesPacket(const Candidate& candidate);
void readPacket(const ReadContext& context);

}  // namespace uptree::mail
