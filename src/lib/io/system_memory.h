#pragma once

// What the memory room asks of the system: blocks of memory of their own, and the end of a
// process that has no memory left. The blocks are implemented once per platform, beside the
// rest of the system interface (posix.cpp, windows.cpp).

#include <cstddef>
#include <string_view>

namespace uptree::platform {

// A block of memory of its own, on huge pages where the system has them; nullptr on failure.
void* mapBlock(std::size_t bytes);
void unmapBlock(void* block, std::size_t bytes);
// The size of the pages that discardPages takes.
std::size_t pageSize();
// Gives the memory of whole pages of a mapped block back to the system, keeping the addresses:
// touched again, they come back cleared. `pages` and `bytes` are multiples of pageSize().
void discardPages(void* pages, std::size_t bytes);

// Writes `line` to standard error straight from where it is, asking for no memory, and ends
// the process at once with `status`, without running destructors or flushing anything.
[[noreturn]] void endProcessWithLine(std::string_view line, int status);

}  // namespace uptree::platform
