// The operating system interface on Windows. Descriptors are the C run-time's, each over a
// Win32 handle; reads and writes go to the handle itself, past the run-time's text mode, so
// that no byte is converted and no CR is added. Win32 errors become the C library's error
// numbers, so that reasons read as strerror() words them everywhere.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "io/folder_listing.h"
#include "io/platform.h"

namespace uptree::platform {

namespace {

// What a listing passes over: folders and devices.
constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;

// ReadFile and WriteFile take a 32-bit count.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

int errorNumberOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    // The reader closed its end: ERROR_NO_DATA on Windows, the other two from Wine.
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

bool isDirectory(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isFile(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// True when a folder part of the path names a file.
bool passesThroughFile(const std::string& path) {
  for (std::size_t slash = path.find_first_of("/\\"); slash != std::string::npos;
       slash = path.find_first_of("/\\", slash + 1))
    if (slash > 0 && isFile(path.substr(0, slash))) return true;
  return false;
}

// Windows refuses to open a folder as a file with "access denied" and says "path not found"
// when a folder part is a file; the reasons POSIX systems give are the truer ones.
int openErrorNumber(const std::string& path, DWORD error) {
  if (error == ERROR_ACCESS_DENIED && isDirectory(path)) return EISDIR;
  if ((error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY) && passesThroughFile(path))
    return ENOTDIR;
  return errorNumberOf(error);
}

HANDLE handleOf(int descriptor) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

DWORD transferSize(std::size_t size) {
  return static_cast<DWORD>(size < kLargestTransfer ? size : kLargestTransfer);
}

// A run-time descriptor over a handle that CreateFileA gave for `path`, or -1 with `error` set.
int descriptorOf(HANDLE file, const std::string& path, int mode, int& error) {
  if (file == INVALID_HANDLE_VALUE) {
    error = openErrorNumber(path, ::GetLastError());
    return -1;
  }
  int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), mode | _O_BINARY);
  if (descriptor < 0) {
    ::CloseHandle(file);
    error = EMFILE;
  }
  return descriptor;
}

// The standard descriptors that were closed at start-up and hold the null device now: a write
// there fails as it would on the closed descriptor, the same as on POSIX systems.
bool filledStandardDescriptors[3] = {};

bool isFilledStandardDescriptor(int descriptor) {
  return descriptor >= 0 && descriptor <= 2 && filledStandardDescriptors[descriptor];
}

// What the system knows of the file at `path`, a folder included; false when it cannot open it.
bool fileInformation(const std::string& path, BY_HANDLE_FILE_INFORMATION& information) {
  HANDLE file =
      ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = ::GetFileInformationByHandle(file, &information) != 0;
  ::CloseHandle(file);
  return known;
}

}  // namespace

int openForReading(const std::string& path, int& error) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  return descriptorOf(file, path, _O_RDONLY, error);
}

// CreateFile waits for nothing, named pipes included, and reads wait as usual.
int openForReadingWithoutWaiting(const std::string& path, int& error) {
  return openForReading(path, error);
}

bool waitInReads(int, int&) {
  return true;
}

// A folder does not open as a file here (openForReading says EISDIR).
FileKind kindOf(int file) {
  switch (::GetFileType(handleOf(file))) {
    case FILE_TYPE_DISK:
      return FileKind::regular;
    case FILE_TYPE_PIPE:
      return FileKind::pipe;
    default:
      return FileKind::other;
  }
}

std::int64_t regularFileSize(int file) {
  HANDLE handle = handleOf(file);
  LARGE_INTEGER size;
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size)) return -1;
  return size.QuadPart;
}

// ReadFile reads from the offset in `at` and leaves the handle's own position alone for the
// next positioned read; the end of the file is a count of 0 there too.
std::int64_t readSomeAt(int file, std::uint64_t offset, char* into, std::size_t size, int& error) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  if (::ReadFile(handleOf(file), into, transferSize(size), &got, &at)) return got;
  DWORD failure = ::GetLastError();
  if (failure == ERROR_HANDLE_EOF) return 0;
  error = errorNumberOf(failure);
  return -1;
}

std::int64_t readSome(int file, char* into, std::size_t size, int& error) {
  DWORD got = 0;
  if (::ReadFile(handleOf(file), into, transferSize(size), &got, nullptr)) return got;
  DWORD failure = ::GetLastError();
  // A pipe whose writer has closed its end is at its end.
  if (failure == ERROR_BROKEN_PIPE) return 0;
  error = errorNumberOf(failure);
  return -1;
}

void closeFile(int file) {
  ::_close(file);
}

int createForWriting(const std::string& path, int& error) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  return descriptorOf(file, path, _O_WRONLY, error);
}

int createBeside(const std::string& target, std::string& name, int& error) {
  const std::size_t slash = target.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (unsigned attempt = 0;; ++attempt) {
    name = folder + "." + base + "." + std::to_string(::GetCurrentProcessId()) + "." +
           std::to_string(attempt);
    HANDLE file = ::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS || attempt == 1000)
      return descriptorOf(file, name, _O_WRONLY, error);
  }
}

bool renameOver(const std::string& from, const std::string& to, int& error) {
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  error = errorNumberOf(::GetLastError());
  return false;
}

void removeFile(const std::string& path) {
  ::DeleteFileA(path.c_str());
}

// A link is replaced as it is: programs here do not make them.
std::string linkTarget(const std::string& path) {
  return path;
}

// A device (NUL, CON) gives no file information.
bool isReplaceable(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!fileInformation(path, information)) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  return (information.dwFileAttributes & kNotAFile) == 0;
}

bool sameFile(const std::string& one, const std::string& other) {
  BY_HANDLE_FILE_INFORMATION first;
  BY_HANDLE_FILE_INFORMATION second;
  return fileInformation(one, first) && fileInformation(other, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

void fillClosedStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::_get_osfhandle(descriptor) >= 0) continue;
    filledStandardDescriptors[descriptor] = true;
    HANDLE null = ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    int error = 0;
    const int opened = descriptorOf(null, "NUL", _O_RDONLY, error);
    if (opened >= 0 && opened != descriptor) {
      ::_dup2(opened, descriptor);
      ::_close(opened);
    }
  }
}

bool isFolder(const std::string& path) {
  return isDirectory(path);
}

int forEachRegularFile(const std::string& folder,
                       const std::function<void(std::string_view name)>& visit) {
  WIN32_FIND_DATAA entry;
  HANDLE listing = ::FindFirstFileA(pathInFolder(folder, "*").c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) {
    DWORD failure = ::GetLastError();
    // The root of a drive lists no "." entry and may hold nothing at all.
    return failure == ERROR_FILE_NOT_FOUND ? 0 : openErrorNumber(folder, failure);
  }
  do {
    if ((entry.dwFileAttributes & kNotAFile) == 0) visit(entry.cFileName);
  } while (::FindNextFileA(listing, &entry));
  DWORD failure = ::GetLastError();
  ::FindClose(listing);
  return failure == ERROR_NO_MORE_FILES ? 0 : errorNumberOf(failure);
}

std::string workingFolder() {
  DWORD size = ::GetCurrentDirectoryA(0, nullptr);
  std::string folder(size, '\0');
  DWORD length = ::GetCurrentDirectoryA(size, folder.data());
  if (length == 0 || length >= size) return {};
  folder.resize(length);
  return folder;
}

bool isTerminal(int descriptor) {
  DWORD mode = 0;
  return ::GetConsoleMode(handleOf(descriptor), &mode) != 0;
}

std::int64_t writeSome(int descriptor, const char* bytes, std::size_t size, int& error) {
  HANDLE handle = handleOf(descriptor);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
      isFilledStandardDescriptor(descriptor)) {
    error = EBADF;
    return -1;
  }
  DWORD written = 0;
  if (::WriteFile(handle, bytes, transferSize(size), &written, nullptr)) return written;
  error = errorNumberOf(::GetLastError());
  return -1;
}

// A pipe's buffer is sized by the process that creates it.
void widenPipe(int) {}

// Windows gives large pages only to accounts that hold the right to lock memory; a plain
// allocation gets its pages from the system as they are first touched.
void* mapBlock(std::size_t bytes) {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmapBlock(void* block, std::size_t) {
  ::VirtualFree(block, 0, MEM_RELEASE);
}

std::size_t pageSize() {
  SYSTEM_INFO system;
  ::GetSystemInfo(&system);
  return system.dwPageSize;
}

// Decommitted pages are committed again at once: the addresses stay usable, and the pages
// take memory only when they are touched.
void discardPages(void* pages, std::size_t bytes) {
  ::VirtualFree(pages, bytes, MEM_DECOMMIT);
  ::VirtualAlloc(pages, bytes, MEM_COMMIT, PAGE_READWRITE);
}

unsigned processorsForThisProcess() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) return 1;
  unsigned count = 0;
  for (; process != 0; process &= process - 1) ++count;
  return count;
}

}  // namespace uptree::platform
