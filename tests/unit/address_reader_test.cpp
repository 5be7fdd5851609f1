// The address reader: full and relative address text, the look-ahead for a point behind the
// node number, the fields kept when a number cannot be read, and the -a text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "address/address.h"
#include "address/address_reader.h"
#include "reading/byte_stream.h"

namespace uptree {
namespace {

// The non-whitespace text a usable stream still holds, its words joined by one blank.
std::string restOf(ByteStream& in) {
  std::string rest;
  std::string word;
  while (in.readWord(word)) {
    if (!rest.empty()) rest += ' ';
    rest += word;
  }
  return rest;
}

// A stream that has failed hands nothing back, whatever its text still holds.
void expectNothingReadable(ByteStream& in) {
  std::string word = "unchanged";
  char c = '?';
  std::int32_t number = 42;
  EXPECT_FALSE(in.readWord(word));
  EXPECT_FALSE(in.readChar(c));
  EXPECT_FALSE(in.readNumber(number));
  EXPECT_EQ(word, "unchanged");
  EXPECT_EQ(c, '?');
  EXPECT_EQ(number, 42);
  EXPECT_TRUE(in.failed());
}

struct ReadCase {
  std::string text;
  std::string name;  // of the target after the read
  bool failed;       // stream state after the read
  std::string left;  // what a usable stream still holds
  bool complete;
};

struct ReadOutcome {
  Address target;
  bool complete;
};

ReadOutcome readOne(ByteStream& in, Address target) {
  const Address current(2, 50, 100, 3);
  bool complete = readAddress(target, in, current);
  return {target, complete};
}

void checkRead(const ReadCase& c, const Address& before) {
  SCOPED_TRACE("text \"" + c.text + "\"");
  ByteStream in = ByteStream::overText(c.text);
  ReadOutcome outcome = readOne(in, before);
  EXPECT_EQ(nameOf(outcome.target), c.name);
  EXPECT_EQ(in.failed(), c.failed);
  EXPECT_EQ(outcome.complete, c.complete);
  if (in.failed()) {
    expectNothingReadable(in);
  } else {
    EXPECT_EQ(restOf(in), c.left);
  }
}

// Rows read with currentAddress 2:50/100.3 into a target that held 9:9999/999.0. A failed
// stream gives nothing back, so where the text still holds bytes behind a failed read (the x
// of "7.x") the row shows nothing left.
TEST(AddressReader, EdgeCaseTable) {
  const std::string nines(10000, '9');
  const std::string zerosThenSeven = std::string(9999, '0') + "7";
  std::string powerOfTen(10000, '0');
  powerOfTen.front() = '1';
  const std::vector<ReadCase> cases = {
      {"1.5", "2:50/1.5", false, "", true},
      {".5", "2:50/100.5", false, "", true},
      {"/7", "2:50/7.0", true, "", true},
      {"/7.2", "2:50/7.2", false, "", true},
      {"60/7.1", "2:60/7.1", false, "", true},
      {"3:60/7", "3:60/7.0", true, "", true},
      {"3:60/7.1", "3:60/7.1", false, "", true},
      {"3:60/7\n.1", "3:60/7.1", false, "", true},
      {"60/7 .1", "2:60/7.1", false, "", true},
      {"3 : 60 / 7 . 1", "3:60/7.1", false, "", true},
      {"3:60.7 x", "3:60/7.0", false, "x", true},
      {"3:60x7 y", "3:60/7.0", false, "y", true},
      {"3:60/7;x", "3:60/7.0", false, ";x", true},
      {"3:60/7.1;x", "3:60/7.1", false, ";x", true},
      {"3:60/7.1.5", "3:60/7.1", false, ".5", true},
      {"3:60/1 /7", "3:60/1.0", false, "/7", true},
      {"3:60/7 3:60/8", "3:60/7.0", false, "3:60/8", true},
      {"3:60 7 3:60/8", "3:60/3.0", false, ":60/8", true},
      {"1/2/3", "2:1/2.0", false, "/3", true},
      {"010", "2:50/10.0", true, "", true},
      {"0x10", "2:50/0.0", false, "x10", true},
      {"- 3", "2:50/-3.0", true, "", true},
      {"+3.1", "2:50/3.1", false, "", true},
      {"-2:-60/-7.-1", "-2:-60/-7.-1", false, "", true},
      {"3:60", "3:60/999.0", true, "", false},
      {"3:", "3:9999/999.0", true, "", false},
      {"/", "2:50/999.0", true, "", false},
      {".", "2:50/100.0", true, "", false},
      {"7.", "2:50/7.0", true, "", false},
      {"7.x", "2:50/7.0", true, "", false},
      {"3:60/7.", "3:60/7.0", true, "", false},
      // Numbers wrap modulo 2^32 into the signed range, however long they are.
      {"4294967297", "2:50/1.0", true, "", true},
      {"2147483648", "2:50/-2147483648.0", true, "", true},
      {"-2147483649", "2:50/2147483647.0", true, "", true},
      {"4294967299:4294967296/1.4294967295", "3:0/1.-1", false, "", true},
      {nines, "2:50/-1.0", true, "", true},
      {zerosThenSeven + ".1", "2:50/7.1", false, "", true},
      {"3:60/" + powerOfTen + " x", "3:60/0.0", false, "x", true},
  };
  for (const ReadCase& c : cases) checkRead(c, defaultHeadAddress());
}

// A point whose number cannot be read keeps the target's earlier point; a point left out is 0.
TEST(AddressReader, PointKeptWhenItsNumberCannotBeRead) {
  const std::vector<ReadCase> cases = {
      {"7.", "2:50/7.5", true, "", false},
      {"7.x", "2:50/7.5", true, "", false},
      {".", "2:50/100.5", true, "", false},
      {"3:60/7.", "3:60/7.5", true, "", false},
      // The "." read as the separator after the net is still in hand when the look-ahead
      // meets the end, so it opens a point that is not there.
      {"3:60.7", "3:60/7.5", true, "", false},
      {"3:60.7\n", "3:60/7.5", true, "", false},
      {"3:60/7", "3:60/7.0", true, "", true},
      {"7", "2:50/7.0", true, "", true},
      {"3:60", "3:60/999.0", true, "", false},
  };
  for (const ReadCase& c : cases) checkRead(c, Address(9, 9999, 999, 5));
}

// Where no address begins, the target keeps every field.
TEST(AddressReader, NoAddressBeginsLeavesTargetUnchanged) {
  const std::vector<std::string> texts = {"",   " \t\r\n\v\f", "x1:1/1", ":60/7", "-",
                                          "+ ", "-x",          "- \n/7", "+.5"};
  Address before(9, 9999, 999, 5);
  for (const std::string& text : texts) {
    SCOPED_TRACE("text \"" + text + "\"");
    ByteStream in = ByteStream::overText(text);
    ReadOutcome outcome = readOne(in, before);
    EXPECT_EQ(outcome.target, before);
    EXPECT_FALSE(outcome.complete);
    expectNothingReadable(in);
  }
}

TEST(AddressReader, FailedStreamReadsNothing) {
  Address before(9, 9999, 999, 5);
  ByteStream neverOpened;
  ReadOutcome outcome = readOne(neverOpened, before);
  EXPECT_EQ(nameOf(outcome.target), "9:9999/999.5");
  EXPECT_FALSE(outcome.complete);
  EXPECT_TRUE(neverOpened.failed());

  // An address behind the text that failed the stream is not read either.
  ByteStream in = ByteStream::overText("x 1:1/1");
  std::int32_t number = 0;
  ASSERT_FALSE(in.readNumber(number));
  outcome = readOne(in, before);
  EXPECT_EQ(nameOf(outcome.target), "9:9999/999.5");
  EXPECT_FALSE(outcome.complete);
  expectNothingReadable(in);
}

// The run's reader: every read, a failed one included, leaves its result as the current
// address, from which the next read takes what its text leaves out.
TEST(AddressReader, ReaderKeepsTheCurrentAddress) {
  ByteStream in = ByteStream::overText("2:5020/1 2\n3:4/x 7");
  AddressReader addresses;
  Address slot;
  EXPECT_TRUE(addresses.read(in, slot).complete);
  EXPECT_EQ(addresses.current(), Address(2, 5020, 1, 0));
  EXPECT_TRUE(addresses.read(in, slot).complete);
  EXPECT_EQ(addresses.current(), Address(2, 5020, 2, 0));
  Address other = defaultHeadAddress();
  EXPECT_FALSE(addresses.read(in, other).complete);
  EXPECT_EQ(other, Address(3, 4, 999, 0));
  EXPECT_EQ(addresses.current(), other);
  addresses.restartFrom(Address(1, 2, 3, 4));
  EXPECT_EQ(addresses.current(), Address(1, 2, 3, 4));
}

// The last pair of a link list: a node number at the end leaves the stream failed, a point
// number leaves it usable; both downlinks are complete.
TEST(AddressReader, LastAddressOfInput) {
  struct LastCase {
    std::string text;
    std::string second;
    bool failed;
  };
  const LastCase cases[] = {
      {"3:60/1 3:60/2", "3:60/2.0", true},
      {"3:60/1 3:60/2\n", "3:60/2.0", true},
      {"3:60/1 3:60/2.0", "3:60/2.0", false},
  };
  for (const LastCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    ByteStream in = ByteStream::overText(c.text);
    Address current;
    Address first = defaultHeadAddress();
    Address second = defaultHeadAddress();
    EXPECT_TRUE(readAddress(first, in, current));
    EXPECT_FALSE(in.failed());
    current = first;
    EXPECT_TRUE(readAddress(second, in, current));
    EXPECT_EQ(nameOf(second), c.second);
    EXPECT_EQ(in.failed(), c.failed);
  }
}

// -a is read against 0:0/0.0 into a head address that holds 9:9999/999.0.
TEST(AddressReader, ParseAddressString) {
  struct ParseCase {
    std::string text;
    std::string name;
  };
  const ParseCase cases[] = {
      {"60/1", "0:60/1.0"},
      {"1", "0:0/1.0"},
      {".1", "0:0/0.1"},
      {"3:60", "3:60/999.0"},
      {"3:60/1.0xyz", "3:60/1.0"},
      {"2:50/10", "2:50/10.0"},
      {"", "9:9999/999.0"},
      {"x", "9:9999/999.0"},
      {"3:60/1 4:5/6", "3:60/1.0"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    Address head = defaultHeadAddress();
    parseAddressString(head, c.text, Address());
    EXPECT_EQ(nameOf(head), c.name);
  }
}

// A word in a form FidoNet software writes is read whole, and as the reader of the input files
// reads the same text; any other word is none, the forms that reader takes over whitespace,
// signs, other separators or 32 bits included.
TEST(AddressReader, FidoAddressIsAWordReadWhole) {
  const Address current(2, 5020, 52, 1);
  struct FidoCase {
    std::string word;
    std::string name;  // empty: not such an address
  };
  const FidoCase cases[] = {
      {"1042", "2:5020/1042.0"},
      {"1042.3", "2:5020/1042.3"},
      {"5030/1", "2:5030/1.0"},
      {"1:2/3.4", "1:2/3.4"},
      {"0065535:00/0.065535", "65535:0/0.65535"},
      {"65536", ""},
      {"1:65536/1", ""},
      {"4294967297", ""},
      {"99999999999", ""},
      {"", ""},
      {".1", ""},
      {"/1", ""},
      {"+1", ""},
      {"5020/-1", ""},
      {"1:2.3", ""},
      {"1:2:3", ""},
      {"1:2", ""},
      {"5020/", ""},
      {"1042.", ""},
      {"1 /2", ""},
      {"1/2/3", ""},
      {"1.2.3", ""},
      {"1/2x", ""},
  };
  for (const FidoCase& c : cases) {
    SCOPED_TRACE("word \"" + c.word + "\"");
    const std::optional<Address> read = readFidoAddress(c.word, current);
    EXPECT_EQ(read ? nameOf(*read) : "", c.name);
    if (!read) continue;
    ByteStream in = ByteStream::overText(c.word);
    Address single;
    EXPECT_TRUE(readAddress(single, in, current));
    EXPECT_EQ(single, *read);
  }
}

// A number of such an address is a word of digits alone, leading zeros taken, at most 65535.
TEST(AddressReader, FidoNumberIsAWordOfDigitsReadWhole) {
  struct NumberCase {
    std::string word;
    std::optional<std::int32_t> number;
  };
  const NumberCase cases[] = {
      {"0", 0},      {"5020", 5020},     {"065535", 65535}, {"0000000000000000000001", 1},
      {"65536", {}}, {"4294967297", {}}, {"", {}},          {"+1", {}},
      {"-1", {}},    {" 1", {}},         {"1 ", {}},        {"1a", {}},
      {"1.0", {}},   {"2:5020", {}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("word \"" + c.word + "\"");
    EXPECT_EQ(readFidoNumber(c.word), c.number);
  }
}

// A later -a reads over what an earlier one left; the fields it cannot read keep those values.
TEST(AddressReader, ParseAddressStringOverAnEarlierOne) {
  Address head = defaultHeadAddress();
  parseAddressString(head, "2:50/10.3", Address());
  parseAddressString(head, "4:", Address());
  EXPECT_EQ(nameOf(head), "4:50/10.0");
}

// Two streams over a file that holds `text`, as the file readers see it: with the stop byte
// behind the content that reads at once need.
std::pair<ByteStream, ByteStream> twoStreamsOverFileOf(const std::string& text) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("uptree-plain-reads-" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary) << text;
  int error = 0;
  std::pair<ByteStream, ByteStream> streams(ByteStream::overFile(path.string(), error),
                                            ByteStream::overFile(path.string(), error));
  std::filesystem::remove(path);
  return streams;
}

// A pair read at once ends as the two reads one after the other end: the same addresses, the
// same position and current address; or it reads nothing, and those reads take over.
TEST(AddressReader, PlainPairEndsAsTwoReads) {
  struct PairCase {
    std::string text;
    bool plain;
  };
  const std::vector<PairCase> cases = {
      {"1:2/3 1:2/4\n1", true},
      {"1:2/3 1:2/4\n", false},
      {"  1:2/3.4\t\r\n5:6/7.8\n", true},
      {"3/4 5\n.9 x", true},
      {".1 /2.3 9", true},
      {"8 .4\n.5 1", true},
      {"1:2/3 4 .5 6", true},
      {"1 : 2 / 3 4 / 5 . 6\n", true},
      {"4294967297:2/3 1\n2", true},
      {"1:2/3 4\x1a", true},
      {std::string("1:2/3 4\0 5", 10), true},
      {"1:2/3 1:2/4", false},
      {"1:2/3 1:2/4   ", false},
      {"1:2/3 1:2/4.", false},
      {"1:2/3 1:2/4.5", true},
      {"1:2/3 1:2/4 .", false},
      {"1:2/3 -4 5", false},
      {"1:2/3 +4 5", false},
      {"1:2x3 4 5", false},
      {"1:2/3 x", false},
      {"1:2/3 /x", false},
      {"\x1a", false},
      {"", false},
      {"1:2/3", false},
      {"1: 2\n", false},
  };
  const Address start(2, 5, 7, 1);
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto [atOnce, oneByOne] = twoStreamsOverFileOf(c.text);
    AddressReader pairReader;
    AddressReader singleReader;
    pairReader.restartFrom(start);
    singleReader.restartFrom(start);
    Address first = start;
    Address second = start;
    ASSERT_EQ(pairReader.readPlainPair(atOnce, first, second), c.plain);
    if (!c.plain) {
      EXPECT_EQ(atOnce.position(), 0u);
      EXPECT_EQ(pairReader.current(), start);
      EXPECT_EQ(first, start);
      EXPECT_EQ(second, start);
      continue;
    }
    Address singleFirst = start;
    Address singleSecond = start;
    EXPECT_TRUE(singleReader.read(oneByOne, singleFirst).complete);
    EXPECT_TRUE(singleReader.read(oneByOne, singleSecond).complete);
    EXPECT_FALSE(oneByOne.failed());
    EXPECT_EQ(first, singleFirst);
    EXPECT_EQ(second, singleSecond);
    EXPECT_EQ(atOnce.position(), oneByOne.position());
    EXPECT_EQ(pairReader.current(), singleReader.current());
  }
}

// A path read at once takes the addresses that single reads take one after the other, as long
// as a digit begins the next one and it is plain, and stops in front of the first that is not.
TEST(AddressReader, PlainPathEndsAsSingleReads) {
  struct PathCase {
    std::string text;
    std::size_t plain;
    char next;  // the byte the stream stops at
  };
  const std::vector<PathCase> cases = {
      {"1:2/3 4 5.6 x", 3, 'x'},
      {"1:2/3 4\n7 . 8 ;", 3, ';'},
      {"3/4 -5 6 ", 1, '-'},
      {"3/4 5:+6/7 8 ", 1, '5'},
      {"3/4 5", 1, '5'},
      {".1 2", 0, '.'},
      {"/2 3 ", 0, '/'},
      {"1:2/3 4\x1a", 2, '\x1a'},
      {std::string("9 8\0 7", 6), 2, '\0'},
      {"", 0, '\0'},
  };
  const Address start(2, 5, 7, 1);
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto [atOnce, oneByOne] = twoStreamsOverFileOf(c.text);
    AddressReader pathReader;
    AddressReader singleReader;
    pathReader.restartFrom(start);
    singleReader.restartFrom(start);
    std::vector<Address> read = {start};
    ASSERT_EQ(pathReader.readPlainPath(atOnce, read), c.plain);
    ASSERT_EQ(read.size(), c.plain + 1);
    for (std::size_t k = 1; k <= c.plain; ++k) {
      Address single = start;
      EXPECT_TRUE(singleReader.read(oneByOne, single).complete);
      EXPECT_EQ(read[k], single);
    }
    EXPECT_EQ(pathReader.current(), singleReader.current());
    EXPECT_EQ(atOnce.position(), oneByOne.position());
    if (atOnce.skipToNext()) {
      EXPECT_EQ(c.text[atOnce.position()], c.next);
    }
  }
}

// A text of the caller's has no stop byte behind it: its pairs are left to the single reads.
TEST(AddressReader, PlainPairLeavesTextsToSingleReads) {
  ByteStream in = ByteStream::overText("1:2/3 1:2/4\n");
  AddressReader reader;
  Address first;
  Address second;
  EXPECT_FALSE(reader.readPlainPair(in, first, second));
  EXPECT_EQ(in.position(), 0u);
}

}  // namespace
}  // namespace uptree
