#pragma once

// JAM message bases: the base's name or any of its .jhr, .jdt and .jdx files. The area is the
// base's name; the path comes from the PATH2D subfields and any PATH lines of the text.

#include <optional>
#include <string>

#include "mail/format_reader.h"

namespace uptree::mail {

bool recognisesJamBase(const Candidate& candidate);
void readJamBase(const ReadContext& context);
// The .jhr that a JAM base's .jdt, .jdx or name leads to, when it does not open.
std::optional<std::string> unopenedJamHeaders(NameResolution& files, const std::string& name);

}  // namespace uptree::mail
