// Packets written by the tests' own writer, read back as uptree-paths reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mail_capture.h"
#include "support/packet_writer.h"
#include "support/run_binary.h"

namespace uptree::testing {
namespace {

// Gives a message that must produce no record but still takes up a number in its packet.
TestMessage netmail() {
  TestMessage message;
  message.netmail = true;
  return message;
}

// A packet has no area of its own: a message without an AREA line is netmail, whatever lines
// its text holds.
TestMessage pathWithoutAreaLine() {
  TestMessage message = echomail("", {"5020/1 3"});
  message.areaLine = false;
  return message;
}

std::vector<TestMessage> mixedMessages() {
  return {
      echomail("RU.LINUX", {"5020/1042 4441 12000"}),
      netmail(),
      echomail("su.general", {"5020/1042 4441", "5030/1 15", "12000"}),
      echomail("RU.LINUX", {}),
      echomail("5020.LOCAL", {"5020/1 2"}),
      pathWithoutAreaLine(),
      echomail("", {"5020/1 4"}),
  };
}

constexpr char kMixedRecords[] =
    "RU.LINUX 1 5020/1042 4441 12000\n"
    "su.general 3 5020/1042 4441 5030/1 15 12000\n"
    "AREA:5020.LOCAL 5 5020/1 2\n"
    "AREA: 7 5020/1 4\n";

// The same messages go behind each kind of packet header, and the records must not differ: a
// header read with the wrong length or layout would spoil the messages behind it.
TEST(PacketReader, WritesARecordForEveryEchomailMessageInEachHeaderVariant) {
  for (PacketHeader header : {PacketHeader::plain, PacketHeader::twoPlus, PacketHeader::twoTwo}) {
    TempDir folder;
    const std::string packet = folder.write("0000abcd.pkt", packetOf(mixedMessages(), header));
    const MailCapture capture = readMail(packet);
    EXPECT_EQ(capture.records, kMixedRecords) << "header variant " << int(header);
    EXPECT_EQ(capture.diagnostics, "");
    EXPECT_FALSE(capture.faulty);
  }
}

// Each line end, and a last PATH line that the end of the text ends instead.
TEST(PacketReader, ReadsEveryLineEnd) {
  for (std::string lineEnd : {"\r", "\n", "\r\n", "\x8D\r"}) {
    for (bool lastLineEnded : {true, false}) {
      TestMessage message = echomail("RU.LINUX", {"5020/1042 4441", "12000"});
      message.lineEnd = lineEnd;
      message.lastLineEnded = lastLineEnded;
      // The body keeps its own soft CR and CR whatever line end the case sets, so one text can mix
      // several kinds.
      message.body = "first line\x8Dstill the first\rsecond";
      TempDir folder;
      const MailCapture capture = readMail(folder.write("in.pkt", packetOf({message})));
      EXPECT_EQ(capture.records, "RU.LINUX 1 5020/1042 4441 12000\n")
          << "line end " << escapeBytes(lineEnd) << (lastLineEnded ? "" : " but the last");
    }
  }
}

// Texts and names longer than the reader's buffer, and messages that end at every offset of
// it: no field may be lost or read twice where the buffer is refilled.
TEST(PacketReader, ReadsMessagesAcrossTheReadBuffersEdges) {
  // The bodies grow by 3001 bytes from one message to the next, which moves the message ends to
  // ever different places in the buffer. Message 8, with i at 7, gets 21007 + 200000 = 221007
  // bytes, so its text alone spans several refills.
  std::vector<TestMessage> messages;
  std::string expected;
  for (std::size_t i = 0; i < 40; ++i) {
    TestMessage message = echomail("AREA" + std::to_string(i), {"5020/" + std::to_string(i)});
    message.body.assign(i * 3001 + (i == 7 ? 200000 : 0), 'x');
    // Every third message, from the first on, has a second PATH line. Its words must follow those
    // of the short line after one space, which is what the expected record adds below.
    if (i % 3 == 0) message.pathLines.push_back(longPathLine());
    messages.push_back(message);
    expected += message.area + " " + std::to_string(i + 1) + " 5020/" + std::to_string(i);
    if (i % 3 == 0) (expected += " ") += longPathLine();
    expected += "\n";
  }
  TempDir folder;
  const MailCapture capture = readMail(folder.write("big.pkt", packetOf(messages)));
  EXPECT_EQ(capture.records, expected);
  EXPECT_EQ(capture.diagnostics, "");
}

// Fixed-size fields that the reader's buffer ends inside: the second message, or the end of
// the packet, begins at every offset from a little before the buffer's end to just behind it.
TEST(PacketReader, ReadsFixedFieldsThatTheReadBuffersEndCuts) {
  // 65536, the size of the reader's buffer. Were the reader's size to change, this must follow, or
  // the offsets below would no longer straddle the edge and the test would pass without testing
  // it.
  constexpr std::size_t kBufferEnd = std::size_t(1) << 16;
  const std::string header = packetHeader(PacketHeader::plain);
  const TestMessage second = echomail("RU.LINUX", {"5020/1 2"});
  // Runs from 65496 to 65537, one byte at a time, so the edge falls in turn before, inside and
  // behind the fields that begin there.
  for (std::size_t next = kBufferEnd - 40; next <= kBufferEnd + 1; ++next) {
    TestMessage first = echomail("RU.LINUX", {"5020/1 1"});
    // The size is measured before the padding goes in, and each x adds one byte, so packet header
    // and first message together fill exactly next bytes.
    first.body.append(next - header.size() - packedMessage(first).size(), 'x');
    // Without a second message it is the end of the packet that lies across the edge. Cut there,
    // it must not be taken for the end of the file.
    for (bool withSecond : {true, false}) {
      std::vector<TestMessage> messages = {first};
      if (withSecond) messages.push_back(second);
      TempDir folder;
      const MailCapture capture = readMail(folder.write("in.pkt", packetOf(messages)));
      EXPECT_EQ(capture.records,
                withSecond ? "RU.LINUX 1 5020/1 1\nRU.LINUX 2 5020/1 2\n" : "RU.LINUX 1 5020/1 1\n")
          << "what follows the first message begins at " << next;
      EXPECT_EQ(capture.diagnostics, "") << "what follows the first message begins at " << next;
    }
  }
}

// What is asked for, and all the records that must come out; empty where no area matches.
struct AreaCase {
  std::string asked;
  std::string records;
};

TEST(PacketReader, KeepsTheOneAreaAskedForInAnyCase) {
  TempDir folder;
  std::vector<TestMessage> messages = mixedMessages();
  for (const char* area : {"XU.LINUX", "RU.OTHER", "RU.ZX"}) {
    messages.push_back(echomail(area, {"1/1 2"}));
  }
  const std::string packet = folder.write("in.pkt", packetOf(messages));
  const std::vector<AreaCase> cases = {
      {"ru.linux", "RU.LINUX 1 5020/1042 4441 12000\n"},
      {"RU.LINUX", "RU.LINUX 1 5020/1042 4441 12000\n"},
      {"SU.GENERAL", "su.general 3 5020/1042 4441 5030/1 15 12000\n"},
      {"ru.zx", "RU.ZX 10 1/1 2\n"},
      {"RU.LINU", ""},
      {"RU.LINUXX", ""},
  };
  for (const AreaCase& c : cases) {
    EXPECT_EQ(readMail(packet, c.asked).records, c.records) << "-A " << c.asked;
  }
  // The tag as the records write it, in its safe form, too.
  for (const char* tag : {"5020.LOCAL", "AREA:5020.local", "AREA:5020\\x2Elocal"}) {
    EXPECT_EQ(readMail(packet, tag).records, "AREA:5020.LOCAL 5 5020/1 2\n") << tag;
  }
  // A backslash that does not begin \xHH stands for itself.
  const std::string odd =
      folder.write("odd.pkt", packetOf({echomail("A B", {"1/1 1"}), echomail("X\\YZW", {"1/1 2"}),
                                        echomail("X\\X4", {"1/1 3"})}));
  const std::vector<AreaCase> oddCases = {
      {"AREA:a\\x20b", "AREA:A\\x20B 1 1/1 1\n"}, {"x\\yzw", "X\\YZW 2 1/1 2\n"},
      {"AREA:x\\yzw", "X\\YZW 2 1/1 2\n"},        {"AREA:x\\x4", "X\\X4 3 1/1 3\n"},
      {"AREA:x\\x5Cx4", "X\\X4 3 1/1 3\n"},
  };
  for (const AreaCase& c : oddCases) {
    EXPECT_EQ(readMail(odd, c.asked).records, c.records) << "-A " << c.asked;
  }
}

struct PathWordCase {
  std::string word;
  std::string quoted;  // as the line quotes a word that is no address; empty: an address
};

// The words of a PATH line that uptree -g reads as one address each are written; a message
// with any other word gets a line that quotes it and no record.
TEST(PacketReader, WritesOnlyPathsOfWordsThatAreAddresses) {
  const std::vector<PathWordCase> cases = {
      {"1042", ""},
      {"5020/1", ""},
      {"2:5020/1", ""},
      {"1042.1", ""},
      {"5020/1.1", ""},
      {"2:5020/1.1", ""},
      {"2:5020", "2:5020"},
      {"5020x1", "5020x1"},
      {"5020/x", "5020/x"},
      {"5020/", "5020/"},
      {"1042.", "1042."},
      {"/1", "/1"},
      {"2:5020/1.1.1", "2:5020/1.1.1"},
      {"0005020/01", ""},
      {"4294967297", "4294967297"},
      {"1:5020.1", "1:5020.1"},
      {"5020/+1", "5020/+1"},
      {"a'b\\c", "a\\x27b\\x5Cc"},
      {std::string(40, 'x'), std::string(40, 'x')},
      {std::string(41, 'x'), std::string(40, 'x') + "..."},
  };
  for (const PathWordCase& c : cases) {
    TempDir folder;
    const std::string packet =
        folder.write("in.pkt", packetOf({echomail("A.B", {"5020/1 " + c.word + " 2"})}));
    const MailCapture capture = readMail(packet);
    if (c.quoted.empty()) {
      EXPECT_EQ(capture.records, "A.B 1 5020/1 " + c.word + " 2\n") << c.word;
      EXPECT_EQ(capture.diagnostics, "") << c.word;
    } else {
      EXPECT_EQ(capture.records, "") << c.word;
      EXPECT_EQ(capture.diagnostics, "uptree-paths: " + packet + ": message 1: PATH holds '" +
                                         c.quoted + "', which is not an address\n")
          << c.word;
    }
  }
}

TEST(PacketReader, RecognisesAPacketByItsContentWhateverItsName) {
  TempDir folder;
  const std::string packet = folder.write("mail.txt", packetOf(mixedMessages()));
  EXPECT_EQ(readMail(packet).records, kMixedRecords);
  // A header followed at once by the end of the packet is a whole packet: it gives no records and
  // no complaint, unlike the header alone among the damaged ones below.
  const std::string empty = folder.write("empty", packetOf({}));
  const MailCapture nothing = readMail(empty);
  EXPECT_EQ(nothing.records, "");
  EXPECT_EQ(nothing.diagnostics, "");
}

// One damaged packet, the records due from the messages before the damage, and the one line that
// reports it.
struct DamageCase {
  const char* name;
  std::string bytes;
  std::string records;
  std::string line;  // after "uptree-paths: <file>: "
};

// Works on its own copy of the bytes. The count must not exceed their size: the subtraction would
// wrap around and resize() would throw.
std::string withoutTail(std::string bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

// Damage to the packet's structure ends the reading with one line, since the place of the next
// message is then unknown. A bad word in a PATH costs its own message alone, which is why that
// packet is checked apart from the table.
TEST(PacketReader, ReportsADamagedPacketOnceAndKeepsTheRecordsBeforeIt) {
  const TestMessage first = echomail("RU.LINUX", {"5020/1042 4441"});
  const TestMessage second = echomail("RU.LINUX", {"5020/1 2"});
  const std::string whole = packetOf({first, second});
  TestMessage longText = second;
  longText.body.assign(100000, 'x');
  // The second message gets 3 as its first byte in place of its own, the rest staying as it was.
  // The two NULs that end the packet are built by count, because a literal would stop at the first
  // NUL.
  std::string badType = packetHeader(PacketHeader::plain) + packedMessage(first);
  badType += "\x03" + packedMessage(second).substr(1) + std::string(2, '\0');
  // The parts of an address are 16 bits wide: uptree -g would wrap a larger number to another
  // node.
  const std::string strangePath =
      packetOf({echomail("A.B", {"5020/1042 x4441"}), second, echomail("A.B", {"1/1 2.x"}),
                echomail("A.B", {"5020/99999999999"}), echomail("A.B", {"2147483648"}),
                echomail("A.B", {"65535:65535/65535.65535 1:65536/1"}),
                echomail("A.B", {"65535:65535/65535.65535 0"})});
  // Each name ends within its limit, its NUL included: a longer one is the damage of its own
  // message, not of the one behind it.
  std::string longName = packedMessage(second);
  // Offset 34 in a packed message, where the to name begins.
  const std::size_t toName = 2 + 12 + 20;
  // Replaces the name up to its NUL and leaves the NUL in place. With 36 letters before it, the
  // NUL is the 37th byte, one beyond the limit.
  longName.replace(toName, longName.find('\0', toName) - toName, std::string(36, 'T'));
  // A cut inside a message is reported under that message's number, a cut behind a whole one as
  // the end of the packet. Taking 8 bytes off removes the two that end the packet and six of the
  // second message, so that message is lost; taking 1 or 2 leaves both records. A name of 20
  // letters that meets the end of the file counts as cut off, not as a bad name, as its NUL could
  // still have come within the limit.
  const std::vector<DamageCase> cases = {
      {"cut off inside the second text", withoutTail(whole, 8), "RU.LINUX 1 5020/1042 4441\n",
       "message 2: cut off by the end of the file"},
      {"cut off inside the second header",
       packetHeader(PacketHeader::plain) + packedMessage(first) +
           packedMessage(second).substr(0, 20),
       "RU.LINUX 1 5020/1042 4441\n", "message 2: cut off by the end of the file"},
      {"no end of packet", withoutTail(whole, 2),
       "RU.LINUX 1 5020/1042 4441\nRU.LINUX 2 5020/1 2\n",
       "end of packet: cut off by the end of the file"},
      {"half an end of packet", withoutTail(whole, 1),
       "RU.LINUX 1 5020/1042 4441\nRU.LINUX 2 5020/1 2\n",
       "end of packet: cut off by the end of the file"},
      {"second message of another type", badType, "RU.LINUX 1 5020/1042 4441\n",
       "message 2: no packed message signature"},
      {"header alone", packetHeader(PacketHeader::plain), "",
       "end of packet: cut off by the end of the file"},
      {"to name without its NUL in 36 bytes",
       packetHeader(PacketHeader::plain) + packedMessage(first) + longName + std::string(2, '\0'),
       "RU.LINUX 1 5020/1042 4441\n", "message 2: bad to name"},
      {"to name cut off before its limit",
       packetHeader(PacketHeader::plain) + packedMessage(first) + longName.substr(0, toName + 20),
       "RU.LINUX 1 5020/1042 4441\n", "message 2: cut off by the end of the file"},
      {"cut off inside a text beyond the first read buffer",
       withoutTail(packetOf({first, longText}), 8), "RU.LINUX 1 5020/1042 4441\n",
       "message 2: cut off by the end of the file"},
  };
  for (const DamageCase& c : cases) {
    TempDir folder;
    const std::string packet = folder.write("in.pkt", c.bytes);
    const MailCapture capture = readMail(packet);
    EXPECT_EQ(capture.records, c.records) << c.name;
    // Compared as a whole, so a second line about the same damage would fail the case too.
    EXPECT_EQ(capture.diagnostics, "uptree-paths: " + packet + ": " + c.line + "\n") << c.name;
    EXPECT_TRUE(capture.faulty) << c.name;
  }

  TempDir folder;
  const std::string packet = folder.write("in.pkt", strangePath);
  const MailCapture capture = readMail(packet);
  // Reading goes on behind each bad path, so messages 2 and 7 are written. 65535 is the largest
  // value a part may have, and message 7 holds it in all four. Message 6 begins with the same good
  // address but is lost to the 65536 in its second word.
  EXPECT_EQ(capture.records, "RU.LINUX 2 5020/1 2\nA.B 7 65535:65535/65535.65535 0\n");
  std::string lines;
  for (const char* line :
       {"message 1: PATH holds 'x4441'", "message 3: PATH holds '2.x'",
        "message 4: PATH holds '5020/99999999999'", "message 5: PATH holds '2147483648'",
        "message 6: PATH holds '1:65536/1'"}) {
    lines += "uptree-paths: " + packet + ": " + line + ", which is not an address\n";
  }
  EXPECT_EQ(capture.diagnostics, lines);
  EXPECT_TRUE(capture.faulty);
}

TEST(PacketReader, ReadsANameThatIsNoFileOrNoKnownFormatAsAFault) {
  TempDir folder;
  const std::string text = folder.write("notes.txt", "AREA:RU.LINUX\r\x01PATH: 5020/1 2\r");
  std::string wrongType = packetOf(mixedMessages());
  wrongType[18] = 3;
  const std::string other = folder.write("other.pkt", wrongType);
  for (const std::string& name : {text, other}) {
    const MailCapture capture = readMail(name);
    EXPECT_EQ(capture.records, "");
    EXPECT_EQ(capture.diagnostics, "uptree-paths: " + name +
                                       ": content: not a packet, a *.MSG folder, a JAM base or a "
                                       "Squish base\n");
    EXPECT_TRUE(capture.faulty);
  }
  const MailCapture missing = readMail(folder.path() + "/none.pkt");
  EXPECT_EQ(missing.diagnostics, "uptree-paths: cannot open " + folder.path() +
                                     "/none.pkt: No such file or directory\n");
  EXPECT_TRUE(missing.faulty);
}

#ifndef _WIN32
// A control byte in a file's name, such as a line end, would break its line: such a name is
// quoted whole. A name without one stands as it is, spaces and backslashes too.
TEST(PacketReader, QuotesAFileNameOnlyWhenItHoldsAControlByte) {
  struct NameCase {
    std::string name;
    std::string shown;
  };
  const std::vector<NameCase> cases = {
      {"in\nout.pkt", "in\\x0Aout.pkt"},
      {"tab\there \\.pkt", "tab\\x09here\\x20\\x5C.pkt"},
      {"del\x7F.pkt", "del\\x7F.pkt"},
      {"a b\\c 'd'.pkt", "a b\\c 'd'.pkt"},
      {"~!.pkt", "~!.pkt"},
  };
  TempDir folder;
  for (const NameCase& c : cases) {
    const std::string packet = folder.write(c.name, packetHeader(PacketHeader::plain));
    EXPECT_EQ(readMail(packet).diagnostics, "uptree-paths: " + folder.path() + "/" + c.shown +
                                                ": end of packet: cut off by the end of the file\n")
        << c.shown;
  }
}
#endif

}  // namespace
}  // namespace uptree::testing
