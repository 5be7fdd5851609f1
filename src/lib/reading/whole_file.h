#pragma once

// A file read whole into memory.

#include <cstddef>
#include <string>

#include "memory/large_block.h"

namespace uptree {

struct WholeFile {
  LargeBlock bytes;
  std::size_t size = 0;
  // The system's error number when the file could not be opened or read, else 0.
  int error = 0;
};

// Reads until the end of the file in large blocks, in binary mode. A regular file is read into
// a buffer of its size; anything else (a pipe, a device) grows the buffer geometrically. A file
// that cannot be read to its end yields no bytes and the error. The buffer holds at least one
// byte behind the file's content, for the reader to put a stop byte there.
WholeFile readWholeFile(const std::string& path);

}  // namespace uptree
