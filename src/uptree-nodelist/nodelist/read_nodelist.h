#pragma once

// Reads one nodelist file line by line into the hierarchy. Comment lines (";" first), blank
// lines and the DOS end-of-file mark (a Ctrl-Z with nothing but whitespace behind it to the end
// of the file) are passed over without a word; every other line that is not an entry gets one,
// once an entry among the file's first lines shows that it is a nodelist. A file without one
// there gets one line and is passed over.

#include <string>

#include "nodelist/diagnostics.h"
#include "nodelist/hierarchy.h"

namespace uptree::nodelist {

void readNodelist(const std::string& file, Hierarchy& hierarchy, Diagnostics& diagnostics);

}  // namespace uptree::nodelist
