#include "io/random_access_file.h"

#include <cerrno>

namespace uptree {

RandomAccessFile::RandomAccessFile(const std::string& name) {
  errno = 0;
  if (!file_.open(name, std::ios::in | std::ios::binary)) {
    error_ = errno != 0 ? errno : ENOENT;
    return;
  }
  const auto end = file_.pubseekoff(0, std::ios::end, std::ios::in);
  if (end == std::filebuf::pos_type(std::filebuf::off_type(-1))) {
    error_ = errno != 0 ? errno : EIO;
    return;
  }
  size_ = static_cast<std::uint64_t>(std::filebuf::off_type(end));
  position_ = size_;
}

std::size_t RandomAccessFile::readAt(std::uint64_t offset, char* buffer, std::size_t count) {
  if (error_ != 0 || offset >= size_ || count == 0) return 0;
  if (offset != position_) {
    const auto target = static_cast<std::filebuf::off_type>(offset);
    if (file_.pubseekpos(target, std::ios::in) != std::filebuf::pos_type(target)) {
      error_ = errno != 0 ? errno : EIO;
      return 0;
    }
    position_ = offset;
  }
  if (count > size_ - offset) count = static_cast<std::size_t>(size_ - offset);
  const std::streamsize got = file_.sgetn(buffer, static_cast<std::streamsize>(count));
  const std::size_t taken = got > 0 ? static_cast<std::size_t>(got) : 0;
  position_ += taken;
  if (taken < count) error_ = errno != 0 ? errno : EIO;
  return taken;
}

}  // namespace uptree
