#pragma once

// How every program opens a file it reads, so that each treats a name the same way: the open
// never waits for a writer (a named pipe without one reads as empty), reads of a pipe wait for
// data as usual, and a folder is refused with EISDIR before anything is read. Bytes are read as
// they are (binary mode).

#include <string>

namespace uptree {

// The descriptor of the open file, or -1 with `error` set.
int openInput(const std::string& path, int& error);

}  // namespace uptree
