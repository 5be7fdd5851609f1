#pragma once

// What a name stands for on disk, and the regular files of a folder.

#include <string>
#include <vector>

namespace uptree {

bool isFolder(const std::string& name);
bool isRegularFile(const std::string& name);

// The names (without the folder) of the regular files in `folder`, in no particular order.
// `error` gets the system's error number when the folder cannot be listed, else 0.
std::vector<std::string> regularFilesIn(const std::string& folder, int& error);

// The last name of `path` (a folder's or a file's own name), also for "." or a path with a
// separator at its end; empty for the root.
std::string lastNameOf(const std::string& path);

// `folder` and `file` joined with the platform's separator.
std::string pathInFolder(const std::string& folder, const std::string& file);

}  // namespace uptree
