#pragma once

// What io/ asks of the operating system. Each platform implements these in one source file of
// its own (posix.cpp, windows.cpp); nothing outside io/ includes this header. Files and the
// standard streams are plain descriptors, numbered as the C library of every platform numbers
// them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace uptree::platform {

// Opens a file for reading, in binary mode; returns its descriptor, or -1 with `error` set.
int openForReading(const std::string& path, int& error);
// The size of a regular file, or -1 when the file is anything else (a pipe, a device).
std::int64_t regularFileSize(int file);
// Reads at most `size` bytes, retrying when interrupted: the count read, 0 at the end of the
// file, or -1 with `error` set.
std::int64_t readSome(int file, char* into, std::size_t size, int& error);
void closeFile(int file);

bool isTerminal(int descriptor);
// Lets a pipe on `descriptor` hold more bytes than by default, where the system allows it, so
// that a writer far ahead of its reader has to wait for it less often. Changes nothing else.
void widenPipe(int descriptor);
// Writes at most `size` bytes, retrying when interrupted: the count written, or -1 with
// `error` set.
std::int64_t writeSome(int descriptor, const char* bytes, std::size_t size, int& error);
// True for the error of a write whose reader went away (a closed pipe).
bool isReaderGone(int error);

// A block of memory of its own, on huge pages where the system has them; nullptr on failure.
void* mapBlock(std::size_t bytes);
void unmapBlock(void* block, std::size_t bytes);

// Ends the process at once with `status`, without running destructors or flushing anything.
[[noreturn]] void exitNow(int status);

}  // namespace uptree::platform
