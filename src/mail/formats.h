#pragma once

// The format readers in the order in which they are asked to recognise a name: the formats
// with strong signatures before the packet's short header.

#include <span>

#include "mail/mail_reader.h"

namespace uptree::mail {

std::span<const FormatReader> formatReaders();

}  // namespace uptree::mail
