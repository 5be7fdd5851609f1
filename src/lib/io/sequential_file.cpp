/*
 * Holds one platform descriptor for the object's lifetime; a failed open or read is reported
 * through error_.
 */
#include "io/sequential_file.h"

#include "io/platform.h"

namespace uptree {

SequentialFile::SequentialFile(const std::string& path)
    : descriptor_(platform::openForReading(path, error_)) {}

SequentialFile::~SequentialFile() {
  // A failed open leaves a negative descriptor, with nothing to close.
  if (descriptor_ >= 0) platform::closeFile(descriptor_);
}

std::int64_t SequentialFile::regularSize() const {
  return platform::regularFileSize(descriptor_);
}

std::int64_t SequentialFile::readSome(char* into, std::size_t size) {
  return platform::readSome(descriptor_, into, size, error_);
}

}  // namespace uptree
