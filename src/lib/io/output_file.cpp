#include "io/output_file.h"

#include "io/platform.h"

namespace uptree {

OutputFile::OutputFile(const std::string& path)
    : descriptor_(platform::createForWriting(path, error_)) {}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) platform::closeFile(descriptor_);
}

}  // namespace uptree
