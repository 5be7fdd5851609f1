#pragma once

// What io/ asks of the operating system. Each platform implements these in one source file of
// its own (posix.cpp, windows.cpp); nothing outside io/ includes this header (what the memory
// room asks of the system is in system_memory.h). Files and the standard streams are plain
// descriptors, numbered as the C library of every platform numbers them.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "io/system_memory.h"

namespace uptree::platform {

// Opens a file for reading, in binary mode; returns its descriptor, or -1 with `error` set.
int openForReading(const std::string& path, int& error);
// Opens a file for reading as openForReading does, without waiting in the open for a writer
// when it is a named pipe, nor in its reads until waitInReads.
int openForReadingWithoutWaiting(const std::string& path, int& error);
// Reads of a pipe opened without waiting wait for data again; false with `error` set.
bool waitInReads(int file, int& error);
// The size of a regular file, or -1 when the file is anything else (a pipe, a device).
std::int64_t regularFileSize(int file);
// What a file opened for reading is.
enum class FileKind { regular, folder, pipe, other };
FileKind kindOf(int file);
// Reads at most `size` bytes, retrying when interrupted: the count read, 0 at the end of the
// file, or -1 with `error` set.
std::int64_t readSome(int file, char* into, std::size_t size, int& error);
// The same from `offset`, without moving the file's own position.
std::int64_t readSomeAt(int file, std::uint64_t offset, char* into, std::size_t size, int& error);
void closeFile(int file);
// Creates a file for writing, or empties the one that is there, in binary mode; returns its
// descriptor, or -1 with `error` set.
int createForWriting(const std::string& path, int& error);
// Creates a file for writing in the folder of `target`, under a name no file there has, and
// sets `name` to it; returns its descriptor, or -1 with `error` set.
int createBeside(const std::string& target, std::string& name, int& error);
// Renames `from` over `to`, in one step where the system has one; false with `error` set.
bool renameOver(const std::string& from, const std::string& to, int& error);
void removeFile(const std::string& path);
// The file that `path` names once symbolic links are followed: `path` itself when it is none.
std::string linkTarget(const std::string& path);
// True when `path` can be replaced by a file renamed over it: nothing is there, or a regular
// file (a device, a pipe or a folder is written, or refused, as it is).
bool isReplaceable(const std::string& path);
// True when both paths reach the same file: the same device and file number, or on Windows
// the same volume and file index. False when either cannot be reached.
bool sameFile(const std::string& one, const std::string& other);
// Opens the null device, read-only, on each of the standard descriptors 0, 1 and 2 that is
// closed, so that no file opened later gets its number and a write there fails as it would.
void fillClosedStandardDescriptors();

// True when `path` names a folder (a link to one included).
bool isFolder(const std::string& path);
// Hands the name of every regular file in `folder` (links to one included) to `visit`, in the
// order the system lists them. Returns the system's error number when the folder cannot be
// listed, else 0.
int forEachRegularFile(const std::string& folder,
                       const std::function<void(std::string_view name)>& visit);
// The folder the process runs in, or empty when the system cannot tell.
std::string workingFolder();

bool isTerminal(int descriptor);
// Lets a pipe on `descriptor` hold more bytes than by default, where the system allows it, so
// that a writer far ahead of its reader has to wait for it less often. Changes nothing else.
void widenPipe(int descriptor);
// Writes at most `size` bytes, retrying when interrupted: the count written, or -1 with
// `error` set.
std::int64_t writeSome(int descriptor, const char* bytes, std::size_t size, int& error);
// True for the error of a write whose reader went away (a closed pipe); the platform files
// report that as EPIPE.
inline bool isReaderGone(int error) {
  return error == EPIPE;
}

// How many processors the process may run on: those of its affinity where the system tells,
// else those online; at least 1.
unsigned processorsForThisProcess();

// Ends the process at once with `status`, without running destructors or flushing anything.
[[noreturn]] inline void exitNow(int status) {
  std::_Exit(status);
}

}  // namespace uptree::platform
