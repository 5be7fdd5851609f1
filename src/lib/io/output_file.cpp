/*
 * Settles in the constructor how the target is written: a non-empty beside_ means a new file is
 * waiting to be renamed over target_, an empty one that the target itself was opened.
 */
#include "io/output_file.h"

#include "io/platform.h"

namespace uptree {

bool isSameFile(const std::string& one, const std::string& other) {
  return one == other || platform::sameFile(one, other);
}

OutputFile::OutputFile(const std::string& path) : target_(platform::linkTarget(path)) {
  if (platform::isReplaceable(target_)) {
    descriptor_ = platform::createBeside(target_, beside_, error_);
    if (descriptor_ < 0) beside_.clear();
  } else {
    descriptor_ = platform::createForWriting(target_, error_);
  }
}

OutputFile::~OutputFile() {
  close();
  if (!beside_.empty()) platform::removeFile(beside_);
}

void OutputFile::close() {
  if (descriptor_ >= 0) platform::closeFile(descriptor_);
  descriptor_ = -1;
}

bool OutputFile::commit() {
  close();
  if (beside_.empty() || error_ != 0) return error_ == 0;
  if (!platform::renameOver(beside_, target_, error_)) return false;
  // The name now belongs to the target, so the destructor must find nothing to remove.
  beside_.clear();
  return true;
}

}  // namespace uptree
