#include "support/run_binary.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace uptree::testing {

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void redirect(const std::string& path, int fd) {
  int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (file < 0 || ::dup2(file, fd) < 0) ::_exit(127);
  ::close(file);
}

}  // namespace

std::string binaryPath() {
  return UPTREE_BINARY_PATH;
}

RunResult runUptree(const std::vector<std::string>& args, const RunOptions& options) {
  TempDir capture;
  std::string outPath = options.stdoutPath.value_or(capture.path() + "/stdout");
  std::string errPath = capture.path() + "/stderr";
  std::vector<char*> argv;
  std::string argv0 = options.argv0;
  argv.push_back(argv0.data());
  std::vector<std::string> words = args;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::string binary = binaryPath();
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (::chdir(options.workDir.c_str()) != 0) ::_exit(127);
    int input = ::open("/dev/null", O_RDONLY);
    if (input < 0 || ::dup2(input, STDIN_FILENO) < 0) ::_exit(127);
    if (options.closeStdout)
      ::close(STDOUT_FILENO);
    else
      redirect(outPath, STDOUT_FILENO);
    redirect(errPath, STDERR_FILENO);
    if (options.addressSpaceLimit) {
      struct rlimit limit {
        *options.addressSpaceLimit, *options.addressSpaceLimit
      };
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  int waitStatus = 0;
  while (::waitpid(child, &waitStatus, 0) < 0) {
  }
  RunResult result;
  if (WIFEXITED(waitStatus)) result.status = WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) result.signal = WTERMSIG(waitStatus);
  if (!options.stdoutPath && !options.closeStdout) result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "uptree-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
  std::string path = path_ + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::string escapeBytes(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown;
}

}  // namespace uptree::testing
