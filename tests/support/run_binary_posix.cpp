// Starts the binary with fork and execv. Under qemu-user (a cross build's tests) the child
// execs the emulator, which takes the program's argv[0] with -0.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/run_binary.h"

namespace uptree::testing {

namespace {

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

// Writes `text` into `fd`, in `pieces` if there are any, and closes it. SIGPIPE is blocked on
// this thread, so that a child that stops reading early makes the write fail instead of ending
// the test process.
void feed(int fd, const std::string& text, const std::vector<std::size_t>& pieces,
          const std::function<void()>& beforeTheEnd) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  forEachPiece(text, pieces, [fd](const char* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
      ssize_t written = ::write(fd, bytes + done, size - done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return false;
      done += static_cast<std::size_t>(written);
    }
    return true;
  });
  beforeTheEnd();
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

// The reader of a pipe closed early: one byte, then it goes away.
void takeOneByteAndClose(Pipe& pipe) {
  char byte;
  while (::read(pipe.readEnd(), &byte, 1) < 0 && errno == EINTR) {
  }
  pipe.close(0);
}

// In the child: standard input, output and error as the options say. `output` is the pipe
// both streams go into when they are merged, or standard output's pipe when it is closed early.
void connectStreams(const RunOptions& options, const Pipe* input, const Pipe* output,
                    const std::string& outPath, const std::string& errPath) {
  if (options.closeStdin) {
    ::close(STDIN_FILENO);
  } else {
    int in = input ? input->readEnd() : ::open("/dev/null", O_RDONLY);
    if (in < 0 || ::dup2(in, STDIN_FILENO) < 0) ::_exit(127);
  }
  if (output && ::dup2(output->writeEnd(), STDOUT_FILENO) < 0) ::_exit(127);
  if (options.mergeStderr) {
    if (::dup2(STDOUT_FILENO, STDERR_FILENO) < 0) ::_exit(127);
    return;
  }
  if (options.closeStdout)
    ::close(STDOUT_FILENO);
  else if (!output)
    redirect(outPath, STDOUT_FILENO);
  if (options.closeStderr)
    ::close(STDERR_FILENO);
  else
    redirect(errPath, STDERR_FILENO);
}

std::vector<std::string> commandLine(const RunOptions& options,
                                     const std::vector<std::string>& args) {
#ifdef UPTREE_QEMU_USER
  std::vector<std::string> words = {UPTREE_QEMU_USER, "-0", options.argv0, programOf(options)};
#else
  std::vector<std::string> words = {options.argv0};
#endif
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

std::string programToExec(const RunOptions& options) {
#ifdef UPTREE_QEMU_USER
  (void)options;
  return UPTREE_QEMU_USER;
#else
  return programOf(options);
#endif
}

}  // namespace

RunResult runUptree(const std::vector<std::string>& args, const RunOptions& options) {
  TempDir capture;
  std::string outPath = options.stdoutPath.value_or(capture.path() + "/stdout");
  std::string errPath = capture.path() + "/stderr";
  std::vector<std::string> words = commandLine(options, args);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::optional<Pipe> input;
  if (options.stdinText) input.emplace();
  std::optional<Pipe> output;
  if (options.mergeStderr || options.stdoutPipeClosedEarly) output.emplace();

  std::string program = programToExec(options);
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (::chdir(options.workDir.c_str()) != 0) ::_exit(127);
    connectStreams(options, input ? &*input : nullptr, output ? &*output : nullptr, outPath,
                   errPath);
    if (options.addressSpaceLimit) {
      struct rlimit limit {
        *options.addressSpaceLimit, *options.addressSpaceLimit
      };
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
  }
  std::thread feeder;
  if (input) {
    input->close(0);
    std::function<void()> beforeTheEnd = [] {};
    // The child has taken most of the text by now; the pause lets it work on the rest.
    if (options.killWhenFed)
      beforeTheEnd = [child] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(child, SIGKILL);
      };
    feeder = std::thread(feed, input->release(1), std::cref(*options.stdinText),
                         std::cref(options.stdinPieces), beforeTheEnd);
  }
  RunResult result;
  if (output) {
    output->close(1);
    if (options.stdoutPipeClosedEarly)
      takeOneByteAndClose(*output);
    else
      result.out = readAll(output->readEnd());
  }
  int waitStatus = 0;
  while (::waitpid(child, &waitStatus, 0) < 0) {
  }
  if (feeder.joinable()) feeder.join();
  if (WIFEXITED(waitStatus)) result.status = WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) result.signal = WTERMSIG(waitStatus);
  if (!options.stdoutPath && !options.closeStdout && !output) result.out = readFile(outPath);
  if (!options.mergeStderr) result.err = readFile(errPath);
  return result;
}

}  // namespace uptree::testing
