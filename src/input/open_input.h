#pragma once

#include <string>

#include "address/byte_stream.h"
#include "output/diagnostics.h"

namespace uptree {

// Opens an input file as a byte stream; one that cannot be opened or read is reported and
// yields a stream that has failed from the start.
inline ByteStream openInput(const std::string& fileName, Diagnostics& diagnostics) {
  int error = 0;
  ByteStream in = ByteStream::overFile(fileName, error);
  if (error != 0) diagnostics.cannotOpen(fileName, error);
  return in;
}

}  // namespace uptree
