/*
 * Gathers bytes in a buffer of 128 KiB and passes them on to a file descriptor or a string. Once
 * error_ is set, writeOut drops whatever is meant for the descriptor.
 */
#include "output/output_stream.h"

#include <unistd.h>

#include <cerrno>

namespace uptree {

namespace {
constexpr std::size_t kBufferSize = 1 << 17;
}

OutputStream::OutputStream(int fd)
    : fd_(fd),
      buffer_(new char[kBufferSize]),
      capacity_(kBufferSize),
      lineFlush_(::isatty(fd) == 1) {}

OutputStream::OutputStream(std::string& sink)
    : sink_(&sink), buffer_(new char[kBufferSize]), capacity_(kBufferSize) {}

OutputStream::~OutputStream() {
  flush();
}

void OutputStream::flush() {
  std::size_t size = used_;
  used_ = 0;
  writeOut(buffer_.get(), size);
}

bool OutputStream::readerGone() const {
  return error_ == EPIPE;
}

void OutputStream::writeSlow(std::string_view bytes) {
  // The buffered bytes are older and must go out first.
  flush();
  if (bytes.size() < capacity_) {
    bytes.copy(buffer_.get(), bytes.size());
    used_ = bytes.size();
  } else {
    writeOut(bytes.data(), bytes.size());
  }
}

void OutputStream::writeOut(const char* bytes, std::size_t size) {
  if (sink_) {
    sink_->append(bytes, size);
    return;
  }
  while (size != 0 && error_ == 0) {
    ssize_t written = ::write(fd_, bytes, size);
    if (written < 0) {
      // After EINTR error_ stays 0, so the loop tries the same bytes again; another error ends it.
      if (errno != EINTR) error_ = errno;
      continue;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace uptree
