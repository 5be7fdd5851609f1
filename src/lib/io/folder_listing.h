#pragma once

// What a name stands for on disk, and the regular files of a folder.

#include <functional>
#include <string>
#include <string_view>

namespace uptree {

bool isFolder(const std::string& name);

// Hands the name (without the folder) of every regular file in `folder` (links to one
// included) to `visit`, in no particular order. Returns the system's error number when the
// folder cannot be listed, else 0.
int forEachRegularFile(const std::string& folder,
                       const std::function<void(std::string_view name)>& visit);

// The last name of `path` (a folder's or a file's own name), also for "." or a path with a
// separator at its end; empty for the root.
std::string lastNameOf(const std::string& path);

// `folder` and `file` joined with the platform's separator.
std::string pathInFolder(const std::string& folder, const std::string& file);

}  // namespace uptree
