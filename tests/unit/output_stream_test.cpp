// When the output stream hands its bytes to the system: on a terminal at every line end, so
// that a user watches the drawing grow; into a pipe or a file only when its buffer is full or
// it is flushed, so that a large drawing costs few system calls.

#include <fcntl.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "io/output_stream.h"

namespace uptree {
namespace {

#ifdef _WIN32
// Windows has no pseudo-terminal whose output a test could read back.
class PseudoTerminal {
 public:
  bool opened() const { return false; }
  int terminal() const { return -1; }
  std::string arrived() const { return {}; }
};
#else
// A pseudo-terminal: uptree writes to the terminal side and the test reads what arrives on the
// other. Output processing is off, so a line end arrives as the one byte written.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    controller_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0) return;
    const char* name = ::ptsname(controller_);
    terminal_ = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    termios settings{};
    if (terminal_ >= 0 && ::tcgetattr(terminal_, &settings) == 0) {
      settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      ::tcsetattr(terminal_, TCSANOW, &settings);
    }
  }
  ~PseudoTerminal() {
    if (terminal_ >= 0) ::close(terminal_);
    if (controller_ >= 0) ::close(controller_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool opened() const { return terminal_ >= 0; }
  int terminal() const { return terminal_; }
  // What has arrived on the other side. A terminal passes bytes on a moment after they were
  // written, so this waits for the first of them; the wait ends at once when they are there.
  std::string arrived() const {
    pollfd ready{controller_, POLLIN, 0};
    if (::poll(&ready, 1, 10000) != 1) return {};
    char bytes[256];
    ssize_t got = ::read(controller_, bytes, sizeof bytes);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
  }

 private:
  int controller_ = -1;
  int terminal_ = -1;
};
#endif

TEST(OutputStream, OnATerminalEachLineGoesOutAtItsEnd) {
  PseudoTerminal terminal;
  if (!terminal.opened()) GTEST_SKIP() << "no pseudo-terminal on this system";
  OutputStream out(terminal.terminal());
  out.writeLine("1:1/1.0");
  EXPECT_EQ(terminal.arrived(), "1:1/1.0\n");
  out.write(" \xC0 ");
  out.writeLine("1:1/2.0 host");
  EXPECT_EQ(terminal.arrived(), " \xC0 1:1/2.0 host\n");
}

// What has reached the descriptor so far, read without waiting. On Windows straight from the
// handle: the C run-time's read keeps returning 0 once it has met the end of a file.
#ifdef _WIN32
std::string readAvailable(int fd) {
  std::string bytes;
  HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  bool pipe = ::GetFileType(handle) == FILE_TYPE_PIPE;
  char block[4096];
  for (;;) {
    DWORD waiting = sizeof block;
    if (pipe && (!::PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0))
      break;
    DWORD got = 0;
    if (!::ReadFile(handle, block, waiting < sizeof block ? waiting : sizeof block, &got,
                    nullptr) ||
        got == 0)
      break;
    bytes.append(block, got);
  }
  return bytes;
}

// Large enough that no test here fills it before it reads.
int makePipe(int ends[2]) {
  return ::_pipe(ends, 1 << 20, _O_BINARY);
}
#else
std::string readAvailable(int fd) {
  std::string bytes;
  pollfd ready{fd, POLLIN, 0};
  char block[4096];
  while (::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got <= 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  return bytes;
}

int makePipe(int ends[2]) {
  if (::pipe(ends) != 0) return -1;
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  return 0;
}
#endif

// A pipe, or a file with a second descriptor to read it by.
class OutputStreamToPipeOrFile : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "pipe") {
      int ends[2];
      ASSERT_EQ(makePipe(ends), 0);
      readEnd_ = ends[0];
      writeEnd_ = ends[1];
    } else {
#ifdef _WIN32
      path_ = (std::filesystem::temp_directory_path() /
               ("uptree-output-" + std::to_string(::GetCurrentProcessId())))
                  .string();
      writeEnd_ = ::_open(path_.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, 0600);
      ASSERT_GE(writeEnd_, 0);
      readEnd_ = ::_open(path_.c_str(), _O_RDONLY | _O_BINARY);
#else
      path_ = (std::filesystem::temp_directory_path() / "uptree-output-XXXXXX").string();
      writeEnd_ = ::mkstemp(path_.data());
      ASSERT_GE(writeEnd_, 0);
      readEnd_ = ::open(path_.c_str(), O_RDONLY);
#endif
    }
  }
  void TearDown() override {
    if (readEnd_ >= 0) ::close(readEnd_);
    if (writeEnd_ >= 0) ::close(writeEnd_);
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  int destination() const {
    return writeEnd_;
  }
  std::string received() const {
    return readAvailable(readEnd_);
  }

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::string path_;
};

// 32 KiB of lines, each ended, reach neither a pipe nor a file before the flush; then they
// reach it all at once.
TEST_P(OutputStreamToPipeOrFile, LinesWaitInTheBufferUntilTheFlush) {
  std::string lines;
  OutputStream out(destination());
  for (int node = 0; lines.size() < 32 * 1024; ++node) {
    std::string line = " \xC3 1:1/" + std::to_string(node) + ".0";
    out.writeLine(line);
    lines += line + "\n";
  }
  EXPECT_EQ(received(), "");
  out.flush();
  EXPECT_EQ(received(), lines);
}

INSTANTIATE_TEST_SUITE_P(Destinations, OutputStreamToPipeOrFile, ::testing::Values("pipe", "file"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// Two tied streams into one pipe, as standard output and standard error are with `2>&1`: each
// flushes the other before it takes bytes of its own, so the pipe receives the bytes in the
// order they were written, whichever stream comes first.
TEST(OutputStream, TiedStreamsKeepTheOrderOfTheirBytes) {
  int ends[2];
  ASSERT_EQ(makePipe(ends), 0);
  {
    OutputStream out(ends[1]);
    OutputStream err(ends[1]);
    out.tie(err);
    err.tie(out);
    err.writeLine("error 1");
    err.writeLine("error 2");
    out.writeLine("output 1");
    err.writeLine("error 3");
    out.write("output 2");
  }
  ::close(ends[1]);
  EXPECT_EQ(readAvailable(ends[0]), "error 1\nerror 2\noutput 1\nerror 3\noutput 2");
  ::close(ends[0]);
}

}  // namespace
}  // namespace uptree
