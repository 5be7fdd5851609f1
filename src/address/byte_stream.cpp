#include "address/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace uptree {

namespace {

constexpr std::size_t kMinimumBlock = 1 << 20;

// Closes the descriptor on every path out of readWholeFile.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

struct FileContent {
  LargeBlock bytes;
  std::size_t size = 0;
  int error = 0;
};

// Reads until the end of the file in large blocks. A regular file is read into a buffer of
// its size; anything else (a pipe, a device) grows the buffer geometrically.
FileContent readWholeFile(const std::string& path) {
  FileContent content;
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    content.error = errno;
    return content;
  }
  struct stat status {};
  std::size_t capacity = kMinimumBlock;
  if (::fstat(file.fd, &status) == 0 && S_ISREG(status.st_mode))
    capacity = static_cast<std::size_t>(status.st_size) + 1;
  content.bytes = newLargeBlock(capacity);
  for (;;) {
    if (content.size == capacity) {
      std::size_t grown = capacity * 2;
      LargeBlock larger = newLargeBlock(grown);
      std::memcpy(larger.get(), content.bytes.get(), content.size);
      content.bytes = std::move(larger);
      capacity = grown;
    }
    ssize_t got = ::read(file.fd, content.bytes.get() + content.size, capacity - content.size);
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      content.error = errno;
      content.bytes.reset();
      content.size = 0;
      return content;
    }
    content.size += static_cast<std::size_t>(got);
  }
}

}  // namespace

ByteStream ByteStream::overText(std::string_view text) {
  return ByteStream(text.data(), text.data() + text.size());
}

ByteStream ByteStream::overFile(const std::string& path, int& error) {
  FileContent content = readWholeFile(path);
  error = content.error;
  if (error != 0) return ByteStream();
  const char* begin = content.bytes.get();
  ByteStream stream(begin, begin + content.size);
  stream.storage_ = std::move(content.bytes);
  return stream;
}

bool ByteStream::readWord(std::string& word) {
  if (!skipWhitespace()) return false;
  const char* start = cur_;
  while (cur_ != end_ && !isWhitespace(*cur_)) ++cur_;
  word.assign(start, cur_);
  return true;
}

}  // namespace uptree
