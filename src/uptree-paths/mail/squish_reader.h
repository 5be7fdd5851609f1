#pragma once

// Squish message bases: the base's .sqd or .sqi file. The area is the base's name; the path
// comes from the PATH lines of each message's control information and text.

#include <optional>
#include <string>

#include "mail/format_reader.h"

namespace uptree::mail {

bool recognisesSquishBase(const Candidate& candidate);
void readSquishBase(const ReadContext& context);
// The .sqd that a Squish base's .sqi or name leads to, when it does not open.
std::optional<std::string> unopenedSquishData(NameResolution& files, const std::string& name);

}  // namespace uptree::mail
