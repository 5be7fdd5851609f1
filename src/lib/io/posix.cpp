// The operating system interface on POSIX systems (Linux, macOS, the BSDs).

#include <dirent.h>
#include <fcntl.h>
#ifdef __linux__
#include <sched.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <memory>
#include <string>

#include "io/platform.h"

namespace uptree::platform {

namespace {

// A read or write, made again when a signal interrupted it.
template <typename Transfer>
std::int64_t uninterrupted(Transfer transfer, int& error) {
  for (;;) {
    ssize_t done = transfer();
    if (done >= 0) return done;
    // Any other failure is final; EINTR goes round the loop and makes the same call again.
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

// The listing's type when it gives one; a link, or a system that leaves the type out, is asked
// what the name stands for.
bool isRegularEntry(int folder, const dirent& entry) {
#ifdef DT_REG
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
#endif
  // With 0 as its flags fstatat follows links, so a link to a regular file counts as one. The name
  // is looked up from the folder's descriptor and needs no path before it.
  struct stat status {};
  return ::fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

int openForReading(const std::string& path, int& error) {
  int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) error = errno;
  return file;
}

int openForReadingWithoutWaiting(const std::string& path, int& error) {
  // O_NONBLOCK lets the open of a named pipe return at once when it has no writer. The flag stays
  // on the descriptor, so a read of a pipe that has a writer but no data fails with EAGAIN until
  // waitInReads() clears it.
  int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) error = errno;
  return file;
}

bool waitInReads(int file, int& error) {
  // F_SETFL replaces the whole set of flags, so the present ones are fetched first and only
  // O_NONBLOCK is taken out.
  const int flags = ::fcntl(file, F_GETFL);
  if (flags != -1 && ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != -1) return true;
  error = errno;
  return false;
}

FileKind kindOf(int file) {
  struct stat status {};
  if (::fstat(file, &status) != 0) return FileKind::other;
  if (S_ISREG(status.st_mode)) return FileKind::regular;
  if (S_ISDIR(status.st_mode)) return FileKind::folder;
  if (S_ISFIFO(status.st_mode)) return FileKind::pipe;
  return FileKind::other;
}

std::int64_t regularFileSize(int file) {
  struct stat status {};
  if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<std::int64_t>(status.st_size);
}

std::int64_t readSome(int file, char* into, std::size_t size, int& error) {
  return uninterrupted([&] { return ::read(file, into, size); }, error);
}

std::int64_t readSomeAt(int file, std::uint64_t offset, char* into, std::size_t size, int& error) {
  // No file reaches an offset that off_t cannot hold, so this is the end of the file and not an
  // error. Without the check the cast below could give a negative offset.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return 0;
  const auto at = static_cast<off_t>(offset);
  return uninterrupted([&] { return ::pread(file, into, size, at); }, error);
}

void closeFile(int file) {
  ::close(file);
}

int createForWriting(const std::string& path, int& error) {
  int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) error = errno;
  return file;
}

int createBeside(const std::string& target, std::string& name, int& error) {
  // The folder keeps its slash, or is empty for a bare name, so the parts can simply be joined.
  // For the target "a/b.txt" in process 42 the first name tried is "a/.b.txt.42.0". Staying in the
  // target's folder matters because rename cannot move a file to another file system.
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  struct stat replaced {};
  const bool replaces = ::stat(target.c_str(), &replaced) == 0;
  for (unsigned attempt = 0;; ++attempt) {
    name = folder + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(attempt);
    // O_EXCL makes the open fail when the name is taken, even by a dangling link, so a file that
    // is already there is never opened or emptied.
    const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0) {
      // The new file keeps the permissions of the one it replaces.
      if (replaces) ::fchmod(file, replaced.st_mode & 07777);
      return file;
    }
    // Only a taken name is worth another try. Attempts 0 to 1000 are made, and after the last one
    // the caller gets EEXIST.
    if (errno != EEXIST || attempt == 1000) {
      error = errno;
      return -1;
    }
  }
}

bool renameOver(const std::string& from, const std::string& to, int& error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

void removeFile(const std::string& path) {
  ::unlink(path.c_str());
}

std::string linkTarget(const std::string& path) {
  std::string at = path;
  // As many links as the system itself follows before it says ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    // A fresh buffer for each hop, as readlink neither ends its result with a zero byte nor
    // reports that it was cut short.
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    // The usual way out: the name is no link, or nothing is there. A result that fills the buffer
    // may be cut, so the link itself is returned rather than a wrong name.
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return at;
    target.resize(static_cast<std::size_t>(length));
    const std::size_t slash = at.rfind('/');
    // A relative link counts from the folder that holds it: "a/link" leading to "b" becomes "a/b".
    // An absolute one replaces the whole path.
    if (target.front() != '/' && slash != std::string::npos)
      target = at.substr(0, slash + 1) + target;
    at = target;
  }
  return at;
}

bool isReplaceable(const std::string& path) {
  struct stat status {};
  // Only a missing file counts as replaceable here. After another failure, such as a folder that
  // may not be searched, the answer is false.
  if (::stat(path.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode);
}

bool sameFile(const std::string& one, const std::string& other) {
  struct stat first {};
  struct stat second {};
  // File numbers are unique only within one device, so both must agree.
  return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void fillClosedStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is the closed one: descriptors below it are open.
    const int null = ::open("/dev/null", O_RDONLY);
    // When the open already returned the wanted number, closing it would leave the descriptor
    // closed again.
    if (null >= 0 && null != descriptor) {
      ::dup2(null, descriptor);
      ::close(null);
    }
  }
}

bool isFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

int forEachRegularFile(const std::string& folder,
                       const std::function<void(std::string_view name)>& visit) {
  // The listing is closed on each way out, also when `visit` throws.
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return errno;
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call because `visit` or the check of an entry may have left a value in
    // it.
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (entry == nullptr) return errno;
    if (isRegularEntry(::dirfd(listing.get()), *entry)) visit(entry->d_name);
  }
}

std::string workingFolder() {
  std::string folder(PATH_MAX, '\0');
  if (::getcwd(folder.data(), folder.size()) == nullptr) return {};
  // Cuts the string at the zero byte that getcwd wrote, dropping the unused rest.
  folder.resize(std::char_traits<char>::length(folder.c_str()));
  return folder;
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

void* mapBlock(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null; callers get the plain null pointer
  // instead.
  if (block == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  // Linux: transparent huge pages, one page fault per 2 MiB instead of one per 4 KiB.
  ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

// `bytes` must be the size given to mapBlock(), as a smaller one can leave the tail mapped.
void unmapBlock(void* block, std::size_t bytes) {
  ::munmap(block, bytes);
}

std::size_t pageSize() {
  return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// `pages` must start on a page boundary, or madvise refuses. The range stays mapped, but what it
// held must no longer be needed.
void discardPages(void* pages, std::size_t bytes) {
  ::madvise(pages, bytes, MADV_DONTNEED);
}

unsigned processorsForThisProcess() {
#ifdef __linux__
  cpu_set_t allowed;
  // Fails when the kernel's processor mask is larger than cpu_set_t; the count of online
  // processors below then serves.
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
#endif
  // sysconf gives -1 when it cannot tell, which becomes 1 here.
  return static_cast<unsigned>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

}  // namespace uptree::platform
