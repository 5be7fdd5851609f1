#pragma once

#include <string>

#include "input/read_report.h"
#include "reading/byte_stream.h"

namespace uptree {

// Opens an input file as a byte stream; one that cannot be opened or read is reported and
// yields a stream that has failed from the start.
inline ByteStream openInput(const std::string& fileName, ReadReport& report) {
  int error = 0;
  ByteStream in = ByteStream::overFile(fileName, error);
  if (error != 0) report.cannotOpen(fileName, error);
  return in;
}

}  // namespace uptree
