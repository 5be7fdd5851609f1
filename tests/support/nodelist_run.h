#pragma once

// Runs the built uptree-nodelist over nodelists that the tests write, and collects the link
// list, the info list, standard error and the exit status.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace uptree::testing {

struct NodelistRun {
  std::string links;
  std::string info;  // the file that -i named, when it did so as "info"
  std::string err;
  int status = -1;
};

// Runs uptree-nodelist with `args` in `folder`, its standard output into the file
// `stdoutPath` when that is given.
inline RunResult runNodelistIn(const TempDir& folder, const std::vector<std::string>& args,
                               const std::optional<std::string>& stdoutPath = std::nullopt) {
  RunOptions options;
  options.binary = nodelistBinaryPath();
  options.argv0 = "uptree-nodelist";
  options.workDir = folder.path();
  options.stdoutPath = stdoutPath;
  return runUptree(args, options);
}

// Writes `files` into a fresh folder and runs uptree-nodelist there with `args`, its standard
// output collected or into the file `stdoutPath`.
inline NodelistRun runNodelist(const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& files,
                               const std::optional<std::string>& stdoutPath = std::nullopt) {
  TempDir folder;
  for (const auto& [name, content] : files) folder.write(name, content);
  RunResult result = runNodelistIn(folder, args, stdoutPath);
  return {result.out, readFile(folder.path() + "/info"), result.err, result.status};
}

}  // namespace uptree::testing
