/*
 * Answers questions about folders through the platform layer and works on path text with
 * std::filesystem.
 */
#include "io/folder_listing.h"

#include <filesystem>

#include "io/platform.h"

namespace uptree {

namespace fs = std::filesystem;

bool isFolder(const std::string& name) {
  return platform::isFolder(name);
}

int forEachRegularFile(const std::string& folder,
                       const std::function<void(std::string_view name)>& visit) {
  return platform::forEachRegularFile(folder, visit);
}

std::string lastNameOf(const std::string& path) {
  fs::path whole(path);
  if (whole.is_relative()) {
    const std::string working = platform::workingFolder();
    // "." has no name of its own, so relative paths are first put behind the working folder.
    if (!working.empty()) whole = fs::path(working) / whole;
  }
  whole = whole.lexically_normal();
  // A normalized "/a/b/" ends in an empty filename; its parent "/a/b" yields "b".
  if (!whole.has_filename()) whole = whole.parent_path();
  return whole.filename().string();
}

std::string pathInFolder(const std::string& folder, const std::string& file) {
  return (fs::path(folder) / file).string();
}

}  // namespace uptree
