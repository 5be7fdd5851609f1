// The operating system interface on POSIX systems (Linux, macOS, the BSDs).

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/platform.h"

namespace uptree::platform {

namespace {

// A read or write, made again when a signal interrupted it.
template <typename Transfer>
std::int64_t uninterrupted(Transfer transfer, int& error) {
  for (;;) {
    ssize_t done = transfer();
    if (done >= 0) return done;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

}  // namespace

int openForReading(const std::string& path, int& error) {
  int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) error = errno;
  return file;
}

std::int64_t regularFileSize(int file) {
  struct stat status {};
  if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<std::int64_t>(status.st_size);
}

std::int64_t readSome(int file, char* into, std::size_t size, int& error) {
  return uninterrupted([&] { return ::read(file, into, size); }, error);
}

void closeFile(int file) {
  ::close(file);
}

bool isTerminal(int descriptor) {
  return ::isatty(descriptor) == 1;
}

void widenPipe(int descriptor) {
#ifdef F_SETPIPE_SZ
  // Linux: 1 MiB, the most an unprivileged process may ask for by default. A descriptor that
  // is not a pipe, or a refusal, leaves everything as it was.
  ::fcntl(descriptor, F_SETPIPE_SZ, 1 << 20);
#else
  (void)descriptor;
#endif
}

std::int64_t writeSome(int descriptor, const char* bytes, std::size_t size, int& error) {
  return uninterrupted([&] { return ::write(descriptor, bytes, size); }, error);
}

bool isReaderGone(int error) {
  return error == EPIPE;
}

void* mapBlock(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  // Linux: transparent huge pages, one page fault per 2 MiB instead of one per 4 KiB.
  ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

void unmapBlock(void* block, std::size_t bytes) {
  ::munmap(block, bytes);
}

void exitNow(int status) {
  ::_exit(status);
}

}  // namespace uptree::platform
