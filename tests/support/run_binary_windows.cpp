// Starts the binary with CreateProcess. Windows hands a program one command line, which its C
// run-time library splits into argv; the words are quoted here so that it gets them back as
// given. Standard input, output and error are inherited handles: of NUL, of files or of pipes.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/run_binary.h"

namespace uptree::testing {

namespace {

// The first word is split on its own rule: it ends at the first blank outside quotes, and
// backslashes are plain characters.
std::string quotedProgramName(const std::string& argv0) {
  if (!argv0.empty() && argv0.find_first_of(" \t") == std::string::npos) return argv0;
  return '"' + argv0 + '"';
}

// Later words: backslashes are plain unless they stand before a quote, where each pair
// becomes one and an odd one quotes the quote.
std::string quotedArgument(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + '"';
}

std::string commandLine(const std::string& argv0, const std::vector<std::string>& args) {
  std::string line = quotedProgramName(argv0);
  for (const std::string& word : args) line += ' ' + quotedArgument(word);
  return line;
}

// Closes the handle on every path out of runUptree.
struct OwnedHandle {
  HANDLE handle = nullptr;
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE h) : handle(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { close(); }
  void close() {
    if (handle) ::CloseHandle(handle);
    handle = nullptr;
  }
};

HANDLE inheritableFile(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE file = ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return file;
}

HANDLE outputFile(const std::string& path) {
  return inheritableFile(path, GENERIC_WRITE, CREATE_ALWAYS);
}

// A pipe whose one end `childEnd` (0 to read, 1 to write) the child inherits.
struct Pipe {
  OwnedHandle ends[2];
  explicit Pipe(int childEnd) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!::CreatePipe(&ends[0].handle, &ends[1].handle, &inherit, 0))
      throw std::runtime_error("CreatePipe failed");
    ::SetHandleInformation(ends[1 - childEnd].handle, HANDLE_FLAG_INHERIT, 0);
  }
};

// Writes `text` into the pipe, in `pieces` if there are any, and closes it; a child that stops
// reading makes the write fail.
void feed(HANDLE pipe, const std::string& text, const std::vector<std::size_t>& pieces) {
  forEachPiece(text, pieces, [pipe](const char* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
      DWORD written = 0;
      DWORD part = static_cast<DWORD>(std::min<std::size_t>(size - done, 1 << 20));
      if (!::WriteFile(pipe, bytes + done, part, &written, nullptr)) return false;
      done += written;
    }
    return true;
  });
  ::CloseHandle(pipe);
}

std::string readAll(HANDLE pipe) {
  std::string bytes;
  char block[1 << 16];
  DWORD got = 0;
  while (::ReadFile(pipe, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
  return bytes;
}

// The reader of a pipe closed early: one byte, then it goes away.
void takeOneByteAndClose(OwnedHandle& readEnd) {
  char byte;
  DWORD got = 0;
  ::ReadFile(readEnd.handle, &byte, 1, &got, nullptr);
  readEnd.close();
}

}  // namespace

RunResult runUptree(const std::vector<std::string>& args, const RunOptions& options) {
  TempDir capture;
  std::string outPath = options.stdoutPath.value_or(capture.path() + "/stdout");
  std::string errPath = capture.path() + "/stderr";

  std::optional<Pipe> inputPipe;
  OwnedHandle input;
  if (options.stdinText)
    inputPipe.emplace(0);
  else if (!options.closeStdin)
    input.handle = inheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
  // Both streams go into one pipe when they are merged; standard output alone when its reader
  // leaves early.
  std::optional<Pipe> outputPipe;
  OwnedHandle output;
  if (options.mergeStderr || options.stdoutPipeClosedEarly)
    outputPipe.emplace(1);
  else if (!options.closeStdout)
    output.handle = outputFile(outPath);
  OwnedHandle error;
  if (!options.mergeStderr && !options.closeStderr) error.handle = outputFile(errPath);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputPipe ? inputPipe->ends[0].handle : input.handle;
  startup.hStdOutput = outputPipe ? outputPipe->ends[1].handle : output.handle;
  startup.hStdError = options.mergeStderr ? startup.hStdOutput : error.handle;
  PROCESS_INFORMATION process{};
  std::string binary = programOf(options);
  std::string line = commandLine(options.argv0, args);
  if (!::CreateProcessA(binary.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        options.workDir.c_str(), &startup, &process))
    throw std::runtime_error("CreateProcess failed for " + binary);
  OwnedHandle processHandle(process.hProcess);
  OwnedHandle threadHandle(process.hThread);
  output.close();
  error.close();
  std::thread feeder;
  if (inputPipe) {
    inputPipe->ends[0].close();
    feeder = std::thread(feed, std::exchange(inputPipe->ends[1].handle, nullptr),
                         std::cref(*options.stdinText), std::cref(options.stdinPieces));
  }
  RunResult result;
  if (outputPipe) {
    outputPipe->ends[1].close();
    if (options.stdoutPipeClosedEarly)
      takeOneByteAndClose(outputPipe->ends[0]);
    else
      result.out = readAll(outputPipe->ends[0].handle);
  }

  ::WaitForSingleObject(process.hProcess, INFINITE);
  if (feeder.joinable()) feeder.join();
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  result.status = static_cast<int>(exitCode);
  if (!options.stdoutPath && !options.closeStdout && !outputPipe) result.out = readFile(outPath);
  if (!options.mergeStderr) result.err = readFile(errPath);
  return result;
}

}  // namespace uptree::testing
