#pragma once

// The format readers, in the order the usage text and the line about a FILE of no known
// format list them.

#include <span>
#include <string>

#include "mail/format_reader.h"

namespace uptree::mail {

std::span<const FormatReader> formatReaders();

// "a packet, a *.MSG folder, a JAM base or a Squish base"
std::string formatNames();
// "a packet (*.pkt), a folder of *.MSG files, a JAM base or a Squish base"
std::string formatDescriptions();

}  // namespace uptree::mail
