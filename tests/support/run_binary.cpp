#include "support/run_binary.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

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

// A pipe whose ends the child does not keep past exec; each end is closed once, by close() or
// when the object goes.
class Pipe {
 public:
  Pipe() {
    if (::pipe(ends_) != 0) throw std::runtime_error("pipe failed");
    for (int end : ends_) ::fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  ~Pipe() {
    close(0);
    close(1);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  // Hands the end over to the caller, who closes it.
  int release(int end) { return std::exchange(ends_[end], -1); }
  void close(int end) {
    if (ends_[end] >= 0) ::close(release(end));
  }

 private:
  int ends_[2] = {-1, -1};
};

// Writes `text` into `fd` and closes it. SIGPIPE is blocked on this thread, so that a child
// that stops reading early makes the write fail instead of ending the test process.
void feed(int fd, const std::string& text) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  for (std::size_t done = 0; done < text.size();) {
    ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) break;
    done += static_cast<std::size_t>(written);
  }
  ::close(fd);
  sigset_t pending;
  sigpending(&pending);
  int taken = 0;
  if (sigismember(&pending, SIGPIPE)) sigwait(&pipeSignal, &taken);
}

std::string readAll(int fd) {
  std::string bytes;
  char block[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(got));
  }
}

// In the child: standard input, output and error as the options say.
void connectStreams(const RunOptions& options, const Pipe* input, const Pipe* merged,
                    const std::string& outPath, const std::string& errPath) {
  int in = input ? input->readEnd() : ::open("/dev/null", O_RDONLY);
  if (in < 0 || ::dup2(in, STDIN_FILENO) < 0) ::_exit(127);
  if (merged) {
    if (::dup2(merged->writeEnd(), STDOUT_FILENO) < 0 || ::dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
      ::_exit(127);
    return;
  }
  if (options.closeStdout)
    ::close(STDOUT_FILENO);
  else
    redirect(outPath, STDOUT_FILENO);
  redirect(errPath, STDERR_FILENO);
}

}  // namespace

std::string binaryPath() {
  return UPTREE_BINARY_PATH;
}

std::string pathsBinaryPath() {
  return UPTREE_PATHS_BINARY_PATH;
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
  std::optional<Pipe> input;
  if (options.stdinText) input.emplace();
  std::optional<Pipe> merged;
  if (options.mergeStderr) merged.emplace();

  std::string binary = options.binary.empty() ? binaryPath() : options.binary;
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (::chdir(options.workDir.c_str()) != 0) ::_exit(127);
    connectStreams(options, input ? &*input : nullptr, merged ? &*merged : nullptr, outPath,
                   errPath);
    if (options.addressSpaceLimit) {
      struct rlimit limit {
        *options.addressSpaceLimit, *options.addressSpaceLimit
      };
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  std::thread feeder;
  if (input) {
    input->close(0);
    feeder = std::thread(feed, input->release(1), std::cref(*options.stdinText));
  }
  RunResult result;
  if (merged) {
    merged->close(1);
    result.out = readAll(merged->readEnd());
  }
  int waitStatus = 0;
  while (::waitpid(child, &waitStatus, 0) < 0) {
  }
  if (feeder.joinable()) feeder.join();
  if (WIFEXITED(waitStatus)) result.status = WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) result.signal = WTERMSIG(waitStatus);
  if (!options.stdoutPath && !options.closeStdout && !merged) result.out = readFile(outPath);
  if (!merged) result.err = readFile(errPath);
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
