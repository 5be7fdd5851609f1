// The byte stream under every reader: which bytes are whitespace, the failed state that
// sticks, one byte of put-back, and the reads of a character, a number and a word.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reading/byte_stream.h"

namespace uptree {
namespace {

using namespace std::string_literals;

TEST(ByteStream, WhitespaceIsExactlyTheSixBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    bool expected = (byte >= 0x09 && byte <= 0x0D) || byte == 0x20;
    EXPECT_EQ(isWhitespace(static_cast<char>(byte)), expected) << "byte " << byte;
  }
}

TEST(ByteStream, EachWhitespaceByteSeparatesWords) {
  const std::string text = "a\tb\nc\vd\fe\rf g";
  ByteStream in = ByteStream::overText(text);
  std::vector<std::string> words;
  std::string word;
  while (in.readWord(word)) words.push_back(word);
  EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
}

// NUL, 0x85 (next line in Latin-1) and 0xA0 (no-break space) are bytes like any other.
TEST(ByteStream, OtherBytesBelongToWords) {
  const std::string text = "\x85\xA0\0x\x01\xFF y"s;
  ByteStream in = ByteStream::overText(text);
  std::string word;
  ASSERT_TRUE(in.readWord(word));
  EXPECT_EQ(word, "\x85\xA0\0x\x01\xFF"s);
  for (char first : {'\x85', '\xA0', '\0'}) {
    std::string padded = " \n"s + first + "z";
    ByteStream chars = ByteStream::overText(padded);
    char c = '?';
    ASSERT_TRUE(chars.readChar(c));
    EXPECT_EQ(c, first);
  }
}

TEST(ByteStream, ReadCharSkipsWhitespaceAndFailsAtTheEnd) {
  ByteStream in = ByteStream::overText(" \t\r\n\v\fq \n");
  char c = '?';
  ASSERT_TRUE(in.readChar(c));
  EXPECT_EQ(c, 'q');
  EXPECT_FALSE(in.failed());
  EXPECT_FALSE(in.readChar(c));
  EXPECT_EQ(c, 'q');
  EXPECT_TRUE(in.failed());
}

TEST(ByteStream, PutBackReturnsTheLastByteTaken) {
  ByteStream in = ByteStream::overText("ab 12x");
  char c = '?';
  ASSERT_TRUE(in.readChar(c));
  in.putBack();
  ASSERT_TRUE(in.readChar(c));
  EXPECT_EQ(c, 'a');
  ASSERT_TRUE(in.readChar(c));
  EXPECT_EQ(c, 'b');
  std::int32_t number = 0;
  ASSERT_TRUE(in.readNumber(number));
  EXPECT_EQ(number, 12);
  ASSERT_TRUE(in.readChar(c));
  EXPECT_EQ(c, 'x');
  in.putBack();
  std::string word;
  ASSERT_TRUE(in.readWord(word));
  EXPECT_EQ(word, "x");
}

TEST(ByteStream, PutBackOnFailedStreamDoesNothing) {
  ByteStream in = ByteStream::overText("a");
  char c = '?';
  ASSERT_TRUE(in.readChar(c));
  ASSERT_FALSE(in.readChar(c));
  in.putBack();
  EXPECT_TRUE(in.failed());
  EXPECT_FALSE(in.readChar(c));
}

// The end of the input right behind a word or a number is met by the next read, not by this one.
TEST(ByteStream, ReadEndingAtEndOfInputLeavesStreamUsable) {
  ByteStream words = ByteStream::overText("  last");
  std::string word = "before";
  ASSERT_TRUE(words.readWord(word));
  EXPECT_EQ(word, "last");
  EXPECT_FALSE(words.failed());
  EXPECT_FALSE(words.readWord(word));
  EXPECT_EQ(word, "last");
  EXPECT_TRUE(words.failed());

  ByteStream numbers = ByteStream::overText("12");
  std::int32_t number = 0;
  ASSERT_TRUE(numbers.readNumber(number));
  EXPECT_FALSE(numbers.failed());
  EXPECT_FALSE(numbers.readNumber(number));
  EXPECT_EQ(number, 12);
}

TEST(ByteStream, WordStopsAtWhitespaceWhichStaysInTheInput) {
  ByteStream in = ByteStream::overText("alpha\n.beta");
  std::string word;
  ASSERT_TRUE(in.readWord(word));
  EXPECT_EQ(word, "alpha");
  char c = '?';
  ASSERT_TRUE(in.readChar(c));
  EXPECT_EQ(c, '.');
}

struct NumberCase {
  std::string text;
  bool read;
  std::int32_t value;  // the destination afterwards; it held 77 before
  bool failed;
  std::string next;  // the next word of a usable stream, "" when none
};

// A path file asks whether the next address begins with a digit; the byte stays in the input.
TEST(ByteStream, DigitFollows) {
  struct DigitCase {
    std::string text;
    bool digit;
    bool failed;
    char next;  // what readChar takes after the question, when the stream is usable
  };
  const DigitCase cases[] = {
      {"7", true, false, '7'},     {" \n 0x", true, false, '0'},   {"x1", false, false, 'x'},
      {" -1", false, false, '-'},  {"\xB3", false, false, '\xB3'}, {"", false, true, 0},
      {" \t\r\n", false, true, 0},
  };
  for (const DigitCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    ByteStream in = ByteStream::overText(c.text);
    EXPECT_EQ(in.digitFollows(), c.digit);
    EXPECT_EQ(in.failed(), c.failed);
    char next = 0;
    EXPECT_EQ(in.readChar(next), !c.failed);
    EXPECT_EQ(next, c.next);
  }
}

// A failed stream says why: the end of the input, or a byte where a digit was due, and where.
TEST(ByteStream, FailureSaysWhyAndWhere) {
  struct FailureCase {
    std::string text;
    StreamFailure failure;
    std::size_t at;  // for notADigit
  };
  const FailureCase cases[] = {
      {"", StreamFailure::endOfInput, 0},
      {" \n\t", StreamFailure::endOfInput, 0},
      {"x", StreamFailure::notADigit, 0},
      {"  ;1", StreamFailure::notADigit, 2},
      {"- \n x", StreamFailure::notADigit, 4},
      {"+", StreamFailure::endOfInput, 0},
      {"-  ", StreamFailure::endOfInput, 0},
      {"\xEF\xBB\xBF"
       "1",
       StreamFailure::notADigit, 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    ByteStream in = ByteStream::overText(c.text);
    EXPECT_EQ(in.failure(), StreamFailure::none);
    std::int32_t number = 0;
    EXPECT_FALSE(in.readNumber(number));
    EXPECT_EQ(in.failure(), c.failure);
    if (c.failure == StreamFailure::notADigit) {
      EXPECT_EQ(in.failedAt(), c.at);
    }
  }
  // The first failure is the one kept.
  ByteStream in = ByteStream::overText("x");
  std::int32_t number = 0;
  in.readNumber(number);
  char c = 0;
  in.readChar(c);
  EXPECT_EQ(in.failure(), StreamFailure::notADigit);
}

// Line numbers count LF, CR LF and a lone CR; an item runs to the next whitespace.
TEST(ByteStream, LineAndItemAtAnOffset) {
  const std::string text =
      "a\nb\r\nc\rd\r\re\n\nf g\x0B"
      "h";
  ByteStream in = ByteStream::overText(text);
  struct PlaceCase {
    char at;
    std::size_t line;
    std::string item;
  };
  const PlaceCase cases[] = {{'a', 1, "a"}, {'b', 2, "b"}, {'c', 3, "c"}, {'d', 4, "d"},
                             {'e', 6, "e"}, {'f', 8, "f"}, {'g', 8, "g"}, {'h', 8, "h"}};
  for (const PlaceCase& c : cases) {
    std::size_t offset = text.find(c.at);
    EXPECT_EQ(in.lineAt(offset), c.line) << c.at;
    EXPECT_EQ(in.itemAt(offset), c.item) << c.at;
  }
  ByteStream word = ByteStream::overText("  alpha:beta\tgamma");
  EXPECT_TRUE(word.skipToNext());
  EXPECT_EQ(word.position(), 2u);
  EXPECT_EQ(word.itemAt(word.position()), "alpha:beta");
}

TEST(ByteStream, ReadNumber) {
  const std::vector<NumberCase> cases = {
      {"42 x", true, 42, false, "x"},
      {"\n\t 42", true, 42, false, ""},
      {"010", true, 10, false, ""},
      {"0x10", true, 0, false, "x10"},
      {"+7", true, 7, false, ""},
      {"- \n 3;", true, -3, false, ";"},
      {"-0", true, 0, false, ""},
      {"4294967297", true, 1, false, ""},
      {"2147483648", true, INT32_MIN, false, ""},
      {"-2147483648", true, INT32_MIN, false, ""},
      {"2147483647", true, INT32_MAX, false, ""},
      {"4294967295", true, -1, false, ""},
      {"", false, 77, true, ""},
      {"   ", false, 77, true, ""},
      {"x1", false, 77, true, ""},
      {"-", false, 77, true, ""},
      {"+ ", false, 77, true, ""},
      {"-x", false, 77, true, ""},
      {"--1", false, 77, true, ""},
      {".5", false, 77, true, ""},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    ByteStream in = ByteStream::overText(c.text);
    std::int32_t value = 77;
    EXPECT_EQ(in.readNumber(value), c.read);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(in.failed(), c.failed);
    std::string word;
    if (!in.failed()) {
      EXPECT_EQ(in.readWord(word) ? word : "", c.next);
    }
  }
}

TEST(ByteStream, FileContentIsReadWhole) {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("uptree-byte-stream-" + std::to_string(getpid()));
  std::string content(3 << 20, 'a');
  content[1 << 20] = ' ';
  content += "\r\n\x80\0end"s;
  std::ofstream(path, std::ios::binary) << content;
  int error = -1;
  ByteStream in = ByteStream::overFile(path.string(), error);
  std::filesystem::remove(path);
  EXPECT_EQ(error, 0);
  std::string word;
  ASSERT_TRUE(in.readWord(word));
  EXPECT_EQ(word.size(), std::size_t{1} << 20);
  ASSERT_TRUE(in.readWord(word));
  EXPECT_EQ(word.size(), (std::size_t{2} << 20) - 1);
  ASSERT_TRUE(in.readWord(word));
  EXPECT_EQ(word, "\x80\0end"s);
  EXPECT_FALSE(in.readWord(word));
}

TEST(ByteStream, FileThatCannotBeReadFailsFromTheStart) {
  struct FileCase {
    std::string path;
    int error;
  };
  // A file used as a folder of the path: "not a directory" on every platform.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("uptree-not-a-folder-" + std::to_string(getpid()));
  std::ofstream(file) << "1:1/1 1:1/2";
  const FileCase cases[] = {
      {"/nonexistent-uptree-folder/file", ENOENT},
      {std::filesystem::temp_directory_path().string(), EISDIR},
      {(file / "links").string(), ENOTDIR},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.path);
    int error = 0;
    ByteStream in = ByteStream::overFile(c.path, error);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(in.failed());
    char ch = '?';
    EXPECT_FALSE(in.readChar(ch));
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace uptree
