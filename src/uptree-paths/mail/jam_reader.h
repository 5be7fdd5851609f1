#pragma once

// JAM message bases: the base's name or any of its .jhr, .jdt and .jdx files. The area is the
// base's name; the path comes from the PATH2D subfields and any PATH lines of the text.

#include "mail/format_reader.h"

namespace uptree::mail {

bool recognisesJamBase(const Candidate& candidate);
void readJamBase(const ReadContext& context);

}  // namespace uptree::mail
