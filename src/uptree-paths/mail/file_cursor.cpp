/*
 * Serves fields and stop-byte searches from a sliding window [begin_, end_) of the file, which
 * refill() extends by reading right behind the last buffered byte.
 */
#include "mail/file_cursor.h"

#include <algorithm>
#include <cstring>

namespace uptree::mail {

FileCursor::FileCursor(RandomAccessFile& file, std::string_view front) : FileCursor(file, 0) {
  // `front` may hold at most kBufferSize bytes.
  std::memcpy(buffer_.get(), front.data(), front.size());
  end_ = front.size();
}

bool FileCursor::skipPast(char stop, std::size_t most) {
  for (std::size_t looked = 0;;) {
    const std::string_view ahead(buffer_.get() + begin_ + looked, end_ - begin_ - looked);
    const std::size_t found = ahead.substr(0, most - looked).find(stop);
    if (found != std::string_view::npos) {
      begin_ += looked + found + 1;
      return true;
    }
    // `looked` counts from begin_, so it stays right when refill() moves the untaken bytes to the
    // front.
    looked += std::min(ahead.size(), most - looked);
    if (looked == most || !refill()) return false;
  }
}

std::string_view FileCursor::take(std::size_t count) {
  while (end_ - begin_ < count) {
    if (!refill()) return {};
  }
  const std::string_view bytes(buffer_.get() + begin_, count);
  begin_ += count;
  return bytes;
}

bool FileCursor::refill() {
  const std::size_t kept = end_ - begin_;
  // With the buffer full of untaken bytes, a search fails here even if `most` is larger.
  if (kept == kBufferSize) return false;
  std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
  bufferOffset_ += begin_;
  begin_ = 0;
  end_ = kept;
  const std::size_t got =
      file_.readAt(bufferOffset_ + kept, buffer_.get() + kept, kBufferSize - kept);
  end_ += got;
  return got != 0;
}

}  // namespace uptree::mail
