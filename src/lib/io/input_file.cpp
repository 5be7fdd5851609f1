/*
 * Opens without waiting, then goes by the file's kind: a folder is closed and refused, a pipe gets
 * waiting reads back, anything else is returned as opened.
 */
#include "io/input_file.h"

#include <cerrno>

#include "io/platform.h"

namespace uptree {

int openInput(const std::string& path, int& error) {
  const int file = platform::openForReadingWithoutWaiting(path, error);
  if (file < 0) return -1;
  const platform::FileKind kind = platform::kindOf(file);
  if (kind == platform::FileKind::folder) {
    error = EISDIR;
  } else if (kind != platform::FileKind::pipe || platform::waitInReads(file, error)) {
    return file;
  }
  platform::closeFile(file);
  return -1;
}

}  // namespace uptree
