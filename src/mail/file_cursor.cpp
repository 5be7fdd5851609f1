/*
 * Hands out a file's bytes front to back as views into one buffer that is refilled on demand.
 */
#include "mail/file_cursor.h"

#include <cstring>

namespace uptree::mail {

// A view holds only until the next take(), whose refill may move the bytes.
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
  // With a full buffer of unread bytes there is no room to read into, so asking for more than
  // kBufferSize fails.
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
