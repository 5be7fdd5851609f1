#pragma once

// Runs a built binary (uptree unless told otherwise) as a child process with a chosen argv[0], in a
// chosen folder, and collects its standard output, standard error and exit status. The common
// part is in run_binary.cpp, starting the process in one file per platform.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/null_device.h"

namespace uptree::testing {

struct RunResult {
  std::string out;  // empty when standard output went to a file; both streams when merged
  std::string err;
  int status = -1;  // exit status, or -1 when the process did not exit normally
  int signal = 0;   // the signal that ended it, or 0
};

struct RunOptions {
  // The binary to run; empty: the built uptree.
  std::string binary;
  std::string argv0 = "uptree";
  std::string workDir = ".";
  // Standard output goes to this file (for example /dev/null) instead of being collected.
  std::optional<std::string> stdoutPath;
  // Standard output is a closed descriptor.
  bool closeStdout = false;
  // Standard error is a closed descriptor (on Windows the child gets no standard error handle).
  bool closeStderr = false;
  // Standard output is a pipe whose reader takes one byte and goes away.
  bool stdoutPipeClosedEarly = false;
  // Standard output and standard error go into one pipe, as `2>&1` gives: RunResult::out
  // holds the bytes of both in the order they reached the system.
  bool mergeStderr = false;
  // Standard input is a pipe fed with these bytes while the child runs, else the null device.
  std::optional<std::string> stdinText;
  // The pipe is fed in pieces of these sizes in turn, with a pause after each that lets the
  // child take it before the next comes, so that its reads get less than they ask for; empty:
  // as fast as the pipe takes the bytes.
  std::vector<std::size_t> stdinPieces;
  // Standard input is a closed descriptor, so the first file the child opens gets descriptor
  // 0 (on Windows the child gets no standard input handle).
  bool closeStdin = false;
  // The child is killed (SIGKILL) once all of stdinText is fed, before its standard input
  // ends: a run cut off in the middle of its work. POSIX only.
  bool killWhenFed = false;
  // Address-space limit for the child in bytes (setrlimit RLIMIT_AS), when set; POSIX only.
  std::optional<unsigned long long> addressSpaceLimit;
};

std::string binaryPath();
// The built uptree-paths.
std::string pathsBinaryPath();
// The built uptree-nodelist.
std::string nodelistBinaryPath();
// The built uptree-routes.
std::string routesBinaryPath();
// The binary the options name, or the built uptree.
std::string programOf(const RunOptions& options);
RunResult runUptree(const std::vector<std::string>& args, const RunOptions& options = {});

// Why RunOptions::addressSpaceLimit cannot hold the program in this build, or nullptr when it
// can.
const char* whyNoAddressSpaceLimit();

// Hands `text` to `write(bytes, size)` in pieces of the sizes `pieces` gives in turn, with a
// pause after each, or whole when `pieces` is empty; stops early when `write` returns false.
void forEachPiece(const std::string& text, const std::vector<std::size_t>& pieces,
                  const std::function<bool(const char*, std::size_t)>& write);

// The contents of a file, read in binary.
std::string readFile(const std::string& path);

// A fresh folder below the system's temporary folder, removed with everything in it when the
// object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes `content` to the file `name` inside the folder and returns its full path.
  std::string write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// Bytes made only when a test needs them, so that a table of large inputs costs nothing until
// its row runs.
using Text = std::function<std::string()>;

// A file a run reads, written into its folder before the run.
struct InputFile {
  std::string name;
  Text content;
};

// Bytes shown readably in a failure message: printable ASCII as it is, the rest as \xNN.
std::string escapeBytes(const std::string& bytes);

}  // namespace uptree::testing
