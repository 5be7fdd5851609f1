#pragma once

// Squish message bases: the base's .sqd or .sqi file. The area is the base's name; the path
// comes from the PATH lines of each message's control information and text.

#include "mail/format_reader.h"

namespace uptree::mail {

bool recognisesSquishBase(const Candidate& candidate);
void readSquishBase(const ReadContext& context);

}  // namespace uptree::mail
