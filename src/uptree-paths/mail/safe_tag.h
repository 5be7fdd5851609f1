#pragma once

// The AREA tag as a record carries it, and back. A tag that uptree -g could not read as a
// record's tag (record_writer.h says which), or that begins with "AREA:", is written in its
// safe form: "AREA:" and then the tag, with each whitespace byte and each "\" written as \xHH
// (two upper-case hex digits). Removing one "AREA:" from the front and decoding \xHH gives
// the tag back.

#include <optional>
#include <string>
#include <string_view>

namespace uptree::mail {

// Appends the tag as a record carries it: as it stands, or in its safe form.
void appendSafeTag(std::string& line, std::string_view tag);

// The tag that a record's safe form "AREA:<tag with \xHH>" stands for; nothing for a word
// that is not in the safe form.
std::optional<std::string> tagOfSafeForm(std::string_view word);

}  // namespace uptree::mail
