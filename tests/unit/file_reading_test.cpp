// Reading files through the system: a file that changes size while it is open, and a file
// that the system opens as descriptor 0.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/line_reader.h"
#include "io/random_access_file.h"

namespace uptree {
namespace {

namespace fs = std::filesystem;

// A file of its own below the temporary folder, removed when the object goes.
class ScratchFile {
 public:
  ScratchFile(const std::string& name, const std::string& content)
      : path_(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~ScratchFile() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  std::string path() const { return path_.string(); }
  void resize(std::uintmax_t size) const { fs::resize_file(path_, size); }

 private:
  fs::path path_;
};

// A file cut short after it was opened ends where its bytes end: the read returns those,
// and the size says so from then on.
TEST(RandomAccessFile, FileThatShrinksEndsWhereItsBytesEnd) {
  ScratchFile scratch("uptree-shrinking", std::string(100, 'a'));
  RandomAccessFile file(scratch.path());
  ASSERT_EQ(file.size(), 100u);
  scratch.resize(40);
  char buffer[100];
  EXPECT_EQ(file.readAt(10, buffer, sizeof buffer), 30u);
  EXPECT_EQ(file.error(), 0);
  EXPECT_EQ(file.size(), 40u);
  EXPECT_EQ(file.readAt(40, buffer, sizeof buffer), 0u);
}

// A file that grows after it was opened is read up to the size it had then.
TEST(RandomAccessFile, FileThatGrowsIsReadAsItWasOpened) {
  ScratchFile scratch("uptree-growing", std::string(40, 'a'));
  RandomAccessFile file(scratch.path());
  scratch.resize(100);
  char buffer[100];
  EXPECT_EQ(file.readAt(0, buffer, sizeof buffer), 40u);
  EXPECT_EQ(file.size(), 40u);
  EXPECT_EQ(file.readAt(40, buffer, sizeof buffer), 0u);
}

// Where standard input is closed, the first file opened gets descriptor 0; a failure before
// it, whose error number is still set, is not taken for this file's.
TEST(LineReader, FileOpenedAsDescriptorZeroReadsWhole) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows starts no program with a free descriptor 0";
#else
  ScratchFile scratch("uptree-descriptor-zero", "first\nlast");
  const int standardInput = ::dup(0);
  ASSERT_GE(standardInput, 0);
  ::close(0);
  errno = ENOENT;
  std::string lines;
  int error = -1;
  {
    LineReader reader(scratch.path());
    std::string_view line;
    while (reader.next(line)) lines += std::string(line) + "|";
    error = reader.error();
  }
  ::dup2(standardInput, 0);
  ::close(standardInput);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(lines, "first|last|");
#endif
}

}  // namespace
}  // namespace uptree
