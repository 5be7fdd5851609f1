/*
 * Resolves the built programs' paths and supplies the file, folder and feeding helpers that the
 * platform-specific runners share. A runner captures output in files inside a TempDir, reads them
 * back with readFile before that folder goes, and passes standard input through forEachPiece on a
 * separate thread. The path functions depend on the current directory at the time of the call.
 */
#include "support/run_binary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace uptree::testing {

// Made absolute because the POSIX child changes to workDir before it executes the program, where a
// relative path would no longer lead to it.
std::string binaryPath() {
  return std::filesystem::absolute(UPTREE_BINARY_PATH).string();
}

std::string pathsBinaryPath() {
  return std::filesystem::absolute(UPTREE_PATHS_BINARY_PATH).string();
}

std::string nodelistBinaryPath() {
  return std::filesystem::absolute(UPTREE_NODELIST_BINARY_PATH).string();
}

// AddressSanitizer and ThreadSanitizer reserve far more address space than any limit a test
// sets.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define UPTREE_SANITIZER_RESERVES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define UPTREE_SANITIZER_RESERVES 1
#endif
#endif

const char* whyNoAddressSpaceLimit() {
#if defined(UPTREE_SANITIZER_RESERVES)
  return "address-space limits do not work with the sanitizers' reservations";
#elif defined(_WIN32)
  return "Windows has no limit on a process's address space like setrlimit's";
#elif defined(UPTREE_QEMU_USER)
  return "under qemu-user the limit holds the emulator, whose memory is not the program's";
#else
  return nullptr;
#endif
}

std::string routesBinaryPath() {
  return std::filesystem::absolute(UPTREE_ROUTES_BINARY_PATH).string();
}

std::string programOf(const RunOptions& options) {
  return options.binary.empty() ? binaryPath() : options.binary;
}

void forEachPiece(const std::string& text, const std::vector<std::size_t>& pieces,
                  const std::function<bool(const char*, std::size_t)>& write) {
  if (pieces.empty()) {
    write(text.data(), text.size());
    return;
  }
  // With sizes {3, 2}, seven bytes go out as 3, 2 and 2: the sizes repeat and the last piece is
  // cut to what is left. Some size must be above zero, or `done` never advances.
  for (std::size_t done = 0, turn = 0; done < text.size(); ++turn) {
    const std::size_t size = std::min(pieces[turn % pieces.size()], text.size() - done);
    if (!write(text.data() + done, size)) return;
    done += size;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// A file that cannot be opened reads as empty, so runNodelist needs no info file to exist.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TempDir::TempDir() {
  std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 names(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path folder = base / ("uptree-test-" + std::to_string(names()));
    // False means the name is already taken, so another is tried; other failures throw.
    if (std::filesystem::create_directory(folder)) {
      path_ = folder.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const {
  std::string path = path_ + "/" + name;
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a child opens the file.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::string escapeBytes(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c >= 0x20 && c < 0x7F && c != '\\') {
      // A backslash is excluded here and becomes \x5C, which keeps it distinct from the escapes.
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
