/*
 * Carries bytes on from the buffer that the header's inline methods fill: writeSlow() takes over
 * when they do not fit, and writeOut() hands them to the string or the descriptor.
 */
#include "io/output_stream.h"

#include "io/platform.h"

namespace uptree {

namespace {
constexpr std::size_t kBufferSize = 1 << 17;
}

void fillClosedStandardDescriptors() {
  platform::fillClosedStandardDescriptors();
}

OutputStream::OutputStream(int fd)
    : fd_(fd),
      buffer_(new char[kBufferSize]),
      capacity_(kBufferSize),
      lineFlush_(platform::isTerminal(fd)) {
  if (!lineFlush_) platform::widenPipe(fd);
}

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
  return platform::isReaderGone(error_);
}

void OutputStream::writeSlow(std::string_view bytes) {
  flush();
  // The buffer is empty after the flush, so shorter bytes wait in it; 131072 bytes or more go out
  // without a copy.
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
  // One write may take only part of the bytes, so the next goes on where it stopped.
  while (size != 0 && error_ == 0) {
    std::int64_t written = platform::writeSome(fd_, bytes, size, error_);
    if (written < 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace uptree
