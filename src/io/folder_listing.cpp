/*
 * Answers questions about files and folders through std::filesystem, taking errors as codes so
 * that a failed lookup gives false or an error number instead of an exception.
 */
#include "io/folder_listing.h"

#include <filesystem>
#include <system_error>

namespace uptree {

namespace fs = std::filesystem;

bool isFolder(const std::string& name) {
  std::error_code status;
  return fs::is_directory(name, status);
}

bool isRegularFile(const std::string& name) {
  std::error_code status;
  return fs::is_regular_file(name, status);
}

int forEachRegularFile(const std::string& folder,
                       const std::function<void(std::string_view name)>& visit) {
  std::error_code status;
  fs::directory_iterator entry(folder, status);
  for (; !status && entry != fs::directory_iterator(); entry.increment(status)) {
    // Kept apart from `status`, so an entry whose type cannot be read is skipped without ending
    // the listing.
    std::error_code typeStatus;
    if (entry->is_regular_file(typeStatus)) visit(entry->path().filename().string());
  }
  return status.value();
}

std::string lastNameOf(const std::string& path) {
  std::error_code status;
  fs::path whole = fs::absolute(path, status);
  if (status) whole = path;
  whole = whole.lexically_normal();
  // A trailing slash leaves the last part empty: "/a/b/" steps back to "/a/b", whose name is "b".
  if (!whole.has_filename()) whole = whole.parent_path();
  return whole.filename().string();
}

std::string pathInFolder(const std::string& folder, const std::string& file) {
  return (fs::path(folder) / file).string();
}

}  // namespace uptree
