// Squish bases written by the tests' own writer, read back as uptree-paths reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/mail_capture.h"
#include "support/run_binary.h"
#include "support/squish_writer.h"

namespace uptree::testing {
namespace {

// Builds Squish bases in memory, writes them to a temporary folder and compares what readMail
// returns with exact text: the records, the diagnostics and the faulty flag. A SquishBase holds
// the bytes of the .sqd in data and those of the .sqi in index, with frameAt and messageLength
// telling where a message lies, so a test can patch or cut one chosen spot. Such changes have to
// be made between squishBase and writeSquishBase, since only the bytes written at that moment
// reach the reader. The messages are built with an empty area, and the expected tags come from the
// name of the base's files. Most of the damage is listed in tables whose rows pair a change with
// the records that survive it and the lines that report it.
SquishMessage netmail() {
  TestMessage message;
  message.netmail = true;
  return {message, {}};
}

// Echomail with one and with three PATH lines, netmail, a deleted message (its frame free
// and out of the index, so the numbers go on without a gap), and PATH lines kept in the
// control information before those of the text.
std::vector<SquishMessage> mixedMessages() {
  // The deleted message has a sound path, so a reader that took it by mistake would show an extra
  // record with 5020/1 9 instead of passing unnoticed.
  SquishMessage deleted = squishEchomail(echomail("", {"5020/1 9"}));
  deleted.deleted = true;
  // This one has a path in both places: 5020/1042 4441 and 12000 in the control information,
  // 5030/1 in the text. Its record must join them in that order.
  SquishMessage control = squishEchomail(echomail("", {"5030/1"}));
  control.controlPathLines = {"5020/1042 4441", "12000"};
  return {
      squishEchomail(echomail("", {"5020/1042 4441 12000"})),
      netmail(),
      deleted,
      squishEchomail(echomail("", {"5020/1042 4441", "5030/1 15", "12000"})),
      control,
  };
}

// Number 2 is missing because the netmail takes a number but gives no record. The deleted message
// takes none, so the fourth message of the list is number 3 and the fifth is number 4.
constexpr char kMixedRecords[] =
    "ru.linux 1 5020/1042 4441 12000\n"
    "ru.linux 3 5020/1042 4441 5030/1 15 12000\n"
    "ru.linux 4 5020/1042 4441 12000 5030/1\n";

// Naming the .sqd or the .sqi must come to the same base, so both names are held against the same
// records.
TEST(SquishReader, WritesARecordForEveryEchomailMessageByEitherFile) {
  TempDir folder;
  const std::string stem = folder.path() + "/ru.linux";
  writeSquishBase(stem, squishBase(mixedMessages()));
  for (const std::string& name : {stem + ".sqd", stem + ".sqi"}) {
    const MailCapture capture = readMail(name);
    EXPECT_EQ(capture.records, kMixedRecords) << name;
    EXPECT_EQ(capture.diagnostics, "") << name;
    EXPECT_FALSE(capture.faulty) << name;
  }
  // The area asked for is compared with the base's name without regard to case, but as a whole:
  // ru.linu is only the beginning of ru.linux and selects nothing.
  EXPECT_EQ(readMail(stem + ".sqd", "RU.LINUX").records, kMixedRecords);
  EXPECT_EQ(readMail(stem + ".sqd", "ru.linu").records, "");
}

TEST(SquishReader, ReadsTheControlInformationWithOrWithoutANulAfterEachKludge) {
  for (bool nulAfterEachKludge : {false, true}) {
    // The text adds a last PATH line of the lone word 3, so the record also shows that reading
    // goes on from the control information into the text. A reader that stopped at the first NUL
    // would lose 12000 in the second round.
    SquishMessage message = squishEchomail(echomail("", {"3"}));
    message.controlPathLines = {"5020/1042 4441", "12000"};
    message.nulAfterEachKludge = nulAfterEachKludge;
    TempDir folder;
    writeSquishBase(folder.path() + "/echo", squishBase({message}));
    const MailCapture capture = readMail(folder.path() + "/echo.sqd");
    EXPECT_EQ(capture.records, "echo 1 5020/1042 4441 12000 3\n") << nulAfterEachKludge;
    EXPECT_EQ(capture.diagnostics, "") << nulAfterEachKludge;
  }
}

// Each line end, and a last PATH line that the end of the text ends instead.
TEST(SquishReader, ReadsEveryLineEndOfTheText) {
  for (std::string lineEnd : {"\r", "\n", "\r\n", "\x8D\r"}) {
    for (bool lastLineEnded : {true, false}) {
      // Two PATH lines are needed here: the first is ended by the line end under test, the second
      // by it or by the end of the text. If a line end were missed, the two lines would run
      // together and the record would change.
      TestMessage message = echomail("", {"5020/1042 4441", "12000"});
      message.lineEnd = lineEnd;
      message.lastLineEnded = lastLineEnded;
      // The body holds an \x8D inside a line as well, so that byte is also met away from the PATH
      // lines. The escape ends before the s, which is no hexadecimal digit.
      message.body = "first line\x8Dstill the first\rsecond";
      TempDir folder;
      writeSquishBase(folder.path() + "/echo", squishBase({squishEchomail(message)}));
      EXPECT_EQ(readMail(folder.path() + "/echo.sqd").records, "echo 1 5020/1042 4441 12000\n")
          << "line end " << escapeBytes(lineEnd) << (lastLineEnded ? "" : " but the last");
    }
  }
}

// Texts longer than the reader's window, and frames that end at every offset of it: no field
// may be lost or read twice where the window moves on.
TEST(SquishReader, ReadsMessagesAcrossTheReadWindowsEdges) {
  std::vector<SquishMessage> messages;
  std::string expected;
  // The step of 3001 bytes moves the frames' ends to ever other places against the window. Text 0
  // has an empty body, and text 7 has 7 * 3001 + 200000 = 221007 bytes, so one message alone is
  // far longer than 64 KiB.
  for (std::size_t i = 0; i < 40; ++i) {
    TestMessage message = echomail("", {"5020/" + std::to_string(i)});
    message.body.assign(i * 3001 + (i == 7 ? 200000 : 0), 'x');
    // Every third message gets a second, long PATH line behind its body, so that path lines as
    // well as bodies can fall across an edge. The expected record joins both lines with one blank.
    if (i % 3 == 0) message.pathLines.push_back(longPathLine());
    messages.push_back(squishEchomail(message));
    expected += "big " + std::to_string(i + 1) + " 5020/" + std::to_string(i);
    if (i % 3 == 0) (expected += " ") += longPathLine();
    expected += "\n";
  }
  TempDir folder;
  writeSquishBase(folder.path() + "/big", squishBase(messages));
  const MailCapture capture = readMail(folder.path() + "/big.sqi");
  EXPECT_EQ(capture.records, expected);
  EXPECT_EQ(capture.diagnostics, "");
}

// Overwrites 32 bits at a field's offset from the start of the frame, where field 0 is the
// signature. The message is counted from 0, so patching message 1 damages what the diagnostics
// call message 2. Nothing else is adjusted: a length changed here no longer agrees with its
// neighbours unless the caller patches those too.
void patchFrame(SquishBase& base, std::size_t message, std::size_t field, std::uint32_t value) {
  base.data.patchU32(base.frameAt[message] + field, value);
}

// Takes its argument by value, so the caller's message keeps its text.
SquishMessage withoutText(SquishMessage message) {
  message.withoutText = true;
  return message;
}

// One sound but unusual base. A null change leaves the base as squishBase built it; the test
// expects neither a diagnostic nor a fault from any row, only the records given.
struct Edge {
  std::string what;
  std::vector<SquishMessage> messages;
  std::function<void(SquishBase&)> change;  // done to the base before it is written, if set
  std::string records;
};

// Well-formed bases at the limits of what their fields allow: no line, every record.
TEST(SquishReader, ReadsMessagesThatUseTheirFieldsToTheLimit) {
  // With no PATH line in a text, the path of this message can only come from its control
  // information. The one below has neither part, so it has no path and gives no record, yet it is
  // no fault.
  SquishMessage controlOnly = withoutText(squishEchomail(echomail("", {})));
  controlOnly.controlPathLines = {"5020/1 2"};
  SquishMessage headerOnly = withoutText(squishEchomail(echomail("", {})));
  headerOnly.withoutControl = true;
  // Four texts of 40000 bytes make the backward steps of the reversed index long. From the end of
  // one frame to the start of the frame before it, the reader goes back over two texts, more than
  // 80000 bytes and so more than 64 KiB.
  std::vector<SquishMessage> longMessages;
  for (int i = 0; i < 4; ++i) {
    TestMessage message = echomail("", {"5020/" + std::to_string(i + 1)});
    message.body.assign(40000, 'x');
    longMessages.push_back(squishEchomail(message));
  }
  const std::vector<Edge> cases = {
      {"no messages", {}, nullptr, ""},
      {"messages that fill their frames to the last byte",
       {squishEchomail(echomail("", {"5020/1 1"})), squishEchomail(echomail("", {"5020/1 2"}))},
       [](SquishBase& base) {
         // Shrinks each frame to the length of its message, which takes away the spare room behind
         // it. Equal lengths are the last allowed value; one byte less is the bad message length
         // of the damage table below.
         for (std::size_t i = 0; i < base.frameAt.size(); ++i) {
           patchFrame(base, i, kSquishFrameLengthField, base.messageLength[i]);
         }
       },
       "echo 1 5020/1 1\necho 2 5020/1 2\n"},
      {"a last message whose control information fills it, no text behind",
       {squishEchomail(echomail("", {"5020/1 1"})), controlOnly},
       nullptr,
       "echo 1 5020/1 1\necho 2 5020/1 2\n"},
      {"a last message of its header alone",
       {squishEchomail(echomail("", {"5020/1 1"})), headerOnly},
       nullptr,
       "echo 1 5020/1 1\n"},
      // Frames over 64 KiB apart, read from the last to the first.
      {"an index in the reverse order of the frames", longMessages,
       [](SquishBase& base) {
         // The builder only appends, so the index is started anew. The numbers in the records come
         // from an entry's place and not from the number stored in it: the first entry stores 4
         // and leads to the fourth frame, yet its record is echo 1 5020/4.
         base.index = BinaryBuilder();
         // The condition tests i before lowering it, so the body sees 3, 2, 1, 0 for four frames
         // and the unsigned counter does not wrap inside the loop.
         for (std::size_t i = base.frameAt.size(); i-- > 0;) {
           base.index.u32(std::uint32_t(base.frameAt[i])).u32(std::uint32_t(i + 1)).u32(0x1234);
         }
       },
       "echo 1 5020/4\necho 2 5020/3\necho 3 5020/2\necho 4 5020/1\n"},
  };
  for (const Edge& test : cases) {
    SquishBase base = squishBase(test.messages);
    if (test.change) test.change(base);
    TempDir folder;
    writeSquishBase(folder.path() + "/echo", base);
    const MailCapture capture = readMail(folder.path() + "/echo.sqd");
    EXPECT_EQ(capture.records, test.records) << test.what;
    EXPECT_EQ(capture.diagnostics, "") << test.what;
    EXPECT_FALSE(capture.faulty) << test.what;
  }
}

// One kind of damage and the single line it must cause. The file is given apart from the line
// because damage to the index is reported under .sqi even though the test opens the .sqd.
struct Damage {
  std::string what;
  std::function<void(SquishBase&)> damage;
  std::string file;  // the extension of the file the line names
  std::string line;  // after "uptree-paths: <file>: "
  std::string records;
};

// Three messages numbered 1 to 3; the damage is done to the second, or to the end of a file.
TEST(SquishReader, ReportsADamagedMessageAndReadsTheOthers) {
  // A damaged message still uses up its number, so the last one stays number 3 when the second is
  // lost. The full list is for the row that adds four stray bytes to the index: they begin a
  // fourth entry, and the three whole ones lose nothing.
  const std::string all = "echo 1 5020/1 1\necho 2 5020/1 2\necho 3 5020/1 3\n";
  const std::string firstAndLast = "echo 1 5020/1 1\necho 3 5020/1 3\n";
  // An index entry is three 32-bit words with the frame's offset first, so byte 12 is the offset
  // of the second message. The offset rows differ in how they fail: the file's size is the first
  // position outside it, 0 lies in the base header, and 27 bytes before the end is inside the file
  // but leaves too little for a frame header.
  const std::vector<Damage> cases = {
      {"frame offset past the end",
       [](SquishBase& base) { base.index.patchU32(12, std::uint32_t(base.data.size())); }, ".sqd",
       "message 2: frame offset points outside the file", firstAndLast},
      {"frame offset inside the base header", [](SquishBase& base) { base.index.patchU32(12, 0); },
       ".sqd", "message 2: bad frame offset", firstAndLast},
      {"frame header cut by the end",
       [](SquishBase& base) { base.index.patchU32(12, std::uint32_t(base.data.size() - 27)); },
       ".sqd", "message 2: cut off by the end of the file", firstAndLast},
      {"frame without its signature", [](SquishBase& base) { patchFrame(base, 1, 0, 0xAFAE4454); },
       ".sqd", "message 2: no frame signature", firstAndLast},
      {"unknown frame type",
       [](SquishBase& base) { patchFrame(base, 1, kSquishFrameTypeField, 3); }, ".sqd",
       "message 2: bad frame type", firstAndLast},
      {"message longer than its frame",
       [](SquishBase& base) { patchFrame(base, 1, kSquishFrameLengthField, 300); }, ".sqd",
       "message 2: bad message length", firstAndLast},
      {"message shorter than its header",
       [](SquishBase& base) {
         // One byte below the smallest length that can hold the message header.
         patchFrame(base, 1, kSquishMessageLengthField, kSquishMessageHeaderSize - 1);
       },
       ".sqd", "message 2: bad message length", firstAndLast},
      {"control information longer than the message",
       [](SquishBase& base) { patchFrame(base, 1, kSquishControlLengthField, 0xFFFFFFFF); }, ".sqd",
       "message 2: bad control information length", firstAndLast},
      {"control information one byte longer than the message",
       [](SquishBase& base) {
         // The control information may take whatever the message has behind its header, so this
         // limit plus one is the smallest length that must be refused. The row above tries the
         // largest value of the field, where a sum in 32 bits would wrap.
         patchFrame(base, 1, kSquishControlLengthField,
                    base.messageLength[1] - std::uint32_t(kSquishMessageHeaderSize) + 1);
       },
       ".sqd", "message 2: bad control information length", firstAndLast},
      {"message one byte longer than its frame",
       [](SquishBase& base) {
         patchFrame(base, 1, kSquishFrameLengthField, base.messageLength[1] - 1);
       },
       ".sqd", "message 2: bad message length", firstAndLast},
      // A frame and its message that run over the next frame, into its header or to the end of
      // the file: the next frame is read all the same.
      {"frame running into the next frame's header",
       [](SquishBase& base) {
         // A frame's length does not count its own header, so this frame ends one header size and
         // 10 bytes behind the start of the next. Both lengths get the same value to keep the
         // message within its frame; otherwise the line would be bad message length instead.
         const auto overrun = std::uint32_t(base.frameAt[2] - base.frameAt[1] + 10);
         patchFrame(base, 1, kSquishFrameLengthField, overrun);
         patchFrame(base, 1, kSquishMessageLengthField, overrun);
       },
       ".sqd", "message 2: bad frame length", firstAndLast},
      {"frame running over the next frame to the end of the file",
       [](SquishBase& base) {
         // The frame ends exactly where the file does, so a check against the file's size alone
         // would accept it. Only the start of the next frame shows that the length is wrong.
         const auto rest =
             std::uint32_t(base.data.size() - base.frameAt[1] - kSquishFrameHeaderSize);
         patchFrame(base, 1, kSquishFrameLengthField, rest);
         patchFrame(base, 1, kSquishMessageLengthField, rest);
       },
       ".sqd", "message 2: bad frame length", firstAndLast},
      {"message past the end of the file",
       [](SquishBase& base) {
         // The message stays shorter than its frame, so the comparison of the two lengths passes
         // and the end of the file is what stops it. An end worked out in 32 bits would wrap to a
         // small offset and look valid. The last message is used because no frame follows that it
         // could run into.
         patchFrame(base, 2, kSquishFrameLengthField, 0xFFFFFFFF);
         patchFrame(base, 2, kSquishMessageLengthField, 0xFFFFFFF0);
       },
       ".sqd", "message 3: cut off by the end of the file", "echo 1 5020/1 1\necho 2 5020/1 2\n"},
      {"index cut inside an entry", [](SquishBase& base) { base.index.u32(0x1234); }, ".sqi",
       "message 4: cut off by the end of the file", all},
  };
  for (const Damage& test : cases) {
    SquishBase base = squishBase({squishEchomail(echomail("", {"5020/1 1"})),
                                  squishEchomail(echomail("", {"5020/1 2"})),
                                  squishEchomail(echomail("", {"5020/1 3"}))});
    // The diagnostics are compared as a whole, so a second line about the same damage would fail
    // the row just as a missing one would.
    test.damage(base);
    TempDir folder;
    writeSquishBase(folder.path() + "/echo", base);
    const MailCapture capture = readMail(folder.path() + "/echo.sqd");
    EXPECT_EQ(capture.records, test.records) << test.what;
    EXPECT_EQ(capture.diagnostics,
              "uptree-paths: " + folder.path() + "/echo" + test.file + ": " + test.line + "\n")
        << test.what;
    EXPECT_TRUE(capture.faulty) << test.what;
  }
}

// Index entries that lead to a frame read before: the base holds fewer bytes than reading
// them all would take, so its reading stops where they run out, however many entries follow.
TEST(SquishReader, StopsAtIndexEntriesThatLeadBackToAFrameReadBefore) {
  SquishBase base = squishBase(
      {squishEchomail(echomail("", {"5020/1 1"})), squishEchomail(echomail("", {"5020/1 2"}))});
  // The copies stand behind the two real entries, so the first of them is message 3. An offset
  // that leads backwards is no fault by itself, as the reversed index above shows; here the same
  // bytes would be read again. The 100000 entries must cause one line, not one each.
  const std::string firstEntry = base.index.bytes().substr(0, kSquishIndexEntrySize);
  for (int i = 0; i < 100000; ++i) base.index.raw(firstEntry);
  TempDir folder;
  writeSquishBase(folder.path() + "/echo", base);
  const MailCapture capture = readMail(folder.path() + "/echo.sqd");
  EXPECT_EQ(capture.records, "echo 1 5020/1 1\necho 2 5020/1 2\n");
  EXPECT_EQ(capture.diagnostics,
            "uptree-paths: " + folder.path() +
                "/echo.sqd: message 3: frame offset leads back to an earlier one\n");
  EXPECT_TRUE(capture.faulty);
}

// An index entry left behind by a deletion leads to a free frame: the message is gone.
TEST(SquishReader, PassesOverAnIndexEntryOfAFreeFrame) {
  SquishBase base = squishBase(
      {squishEchomail(echomail("", {"5020/1 1"})), squishEchomail(echomail("", {"5020/1 2"}))});
  // Type 1 marks the frame free while its index entry stays. The entry keeps its number, so the
  // remaining message is number 2, unlike a deleted message whose entry is gone too.
  patchFrame(base, 0, kSquishFrameTypeField, 1);
  TempDir folder;
  writeSquishBase(folder.path() + "/echo", base);
  const MailCapture capture = readMail(folder.path() + "/echo.sqd");
  EXPECT_EQ(capture.records, "echo 2 5020/1 2\n");
  EXPECT_EQ(capture.diagnostics, "");
  EXPECT_FALSE(capture.faulty);
}

TEST(SquishReader, ReportsADamagedBase) {
  const SquishBase base = squishBase({squishEchomail(echomail("", {"5020/1 1"}))});
  TempDir folder;
  const std::string stem = folder.path() + "/echo";
  writeSquishBase(stem, base);
  // Replaces the .sqd with one that is a single byte short of its header and leaves the .sqi
  // sound. The line must name the .sqd even when the reader was given the .sqi or the bare name.
  folder.write("echo.sqd", base.data.bytes().substr(0, kSquishBaseHeaderSize - 1));
  EXPECT_EQ(readMail(stem + ".sqi").diagnostics,
            "uptree-paths: " + stem + ".sqd: base header: cut off by the end of the file\n");

  EXPECT_EQ(readMail(stem).diagnostics,
            "uptree-paths: " + stem + ".sqd: base header: cut off by the end of the file\n");
}

// A .sqd whose header gives other sizes is no Squish base, whatever its name says.
TEST(SquishReader, TakesNoBaseWithOtherHeaderSizes) {
  // Each of the two 16-bit fields is changed in a base of its own, so a reader that checked only
  // one of them would fail the other round.
  for (std::size_t field : {std::size_t(0), std::size_t(130)}) {
    SquishBase base = squishBase({squishEchomail(echomail("", {"5020/1 1"}))});
    base.data.patchU16(field, 512);
    TempDir folder;
    writeSquishBase(folder.path() + "/echo", base);
    const MailCapture capture = readMail(folder.path() + "/echo.sqd");
    EXPECT_EQ(capture.records, "") << field;
    EXPECT_TRUE(capture.faulty) << field;
  }
}

// A base damaged as a crash or a copy leaves it, one table row each: what can still be read is
// read, and a few lines say what was lost, whatever the number of messages behind the damage.
struct CutBase {
  std::string what;
  // Changes only the bytes of the two files. A missing index cannot be made this way, since an
  // empty one is still a file and gets another line, so withoutIndex asks for its removal.
  std::function<void(SquishBase&)> damage;
  bool withoutIndex;
  std::string records;  // the numbers of the messages written, "1 2 3" for "echo 1 5020/1 1"...
  std::vector<std::string> lines;  // each after "uptree-paths: <folder>/"
};

TEST(SquishReader, ReadsWhatADamagedBaseStillHoldsAndSaysWhatWasLost) {
  // Has to agree with the room squishBase leaves behind a message. The spare bytes of message 3
  // end where frame 4 starts, so cutting at frameAt[3] - 16 - 4 removes the last four bytes of
  // message 3 itself; a cut of less than 16 would only touch spare room.
  constexpr std::size_t kSpare = 16;  // behind each message in its frame
  // An index with fewer whole entries than the base header counts is set aside, and the messages
  // are found from frame to frame: two entries plus 5 bytes count as 2 of 5. Where the data is
  // cut, the number of messages lost comes from the same count: damage at message 3 of 5 leaves 2
  // behind it.
  const std::vector<CutBase> cases = {
      {"data cut inside a frame header",
       [](SquishBase& base) { base.data = prefixOf(base.data, base.frameAt[2] + 10); },
       false,
       "1 2",
       {"echo.sqd: message 3: cut off by the end of the file; 2 messages behind it not read"}},
      {"data cut inside a text",
       [](SquishBase& base) { base.data = prefixOf(base.data, base.frameAt[3] - kSpare - 4); },
       false,
       "1 2",
       {"echo.sqd: message 3: cut off by the end of the file; 2 messages behind it not read"}},
      {"data cut between frames",
       [](SquishBase& base) { base.data = prefixOf(base.data, base.frameAt[2]); },
       false,
       "1 2",
       {"echo.sqd: message 3: frame offset points outside the file; 2 messages behind it not "
        "read"}},
      {"index cut between entries",
       [](SquishBase& base) { base.index = prefixOf(base.index, 2 * kSquishIndexEntrySize); },
       false,
       "1 2 3 4 5",
       {"echo.sqi: index: holds 2 of the 5 messages that the base header counts; messages read "
        "without it"}},
      {"index cut inside an entry",
       [](SquishBase& base) { base.index = prefixOf(base.index, 2 * kSquishIndexEntrySize + 5); },
       false,
       "1 2 3 4 5",
       {"echo.sqi: index: holds 2 of the 5 messages that the base header counts; messages read "
        "without it"}},
      {"index empty",
       [](SquishBase& base) { base.index = BinaryBuilder(); },
       false,
       "1 2 3 4 5",
       {"echo.sqi: index: holds 0 of the 5 messages that the base header counts; messages read "
        "without it"}},
      {"index missing",
       [](SquishBase&) {},
       true,
       "1 2 3 4 5",
       {"echo.sqi: index: No such file or directory; messages read without it"}},
      {"index missing, data cut inside a text",
       [](SquishBase& base) { base.data = prefixOf(base.data, base.frameAt[3] - kSpare - 4); },
       true,
       "1 2",
       {"echo.sqi: index: No such file or directory; messages read without it",
        "echo.sqd: message 3: cut off by the end of the file; 2 messages behind it not read"}},
      // Message 5 is the last: no message behind it is counted.
      {"index missing, data cut inside the last frame header",
       [](SquishBase& base) { base.data = prefixOf(base.data, base.frameAt[4] + 10); },
       true,
       "1 2 3 4",
       {"echo.sqi: index: No such file or directory; messages read without it",
        "echo.sqd: message 5: cut off by the end of the file"}},
      {"index missing, frame list leading back to its first frame",
       [](SquishBase& base) {
         // Closes the list of frames into a ring. The five messages are read once, and the sixth
         // step, back to the first frame, is reported instead of going round without end.
         base.data.patchU32(base.frameAt[4] + kSquishNextFrameField,
                            std::uint32_t(base.frameAt[0]));
       },
       true,
       "1 2 3 4 5",
       {"echo.sqi: index: No such file or directory; messages read without it",
        "echo.sqd: message 6: frame offset leads back to an earlier one"}},
      {"index missing, a frame running into the next frame's header",
       [](SquishBase& base) {
         // The same overrun as in the damage table, now met while following the frames' links. The
         // lengths are wrong but the link to the next frame is not, so messages 3 to 5 are still
         // found. In the row below, the signature itself is gone, and reading ends at that frame.
         const auto overrun = std::uint32_t(base.frameAt[2] - base.frameAt[1] + 10);
         base.data.patchU32(base.frameAt[1] + kSquishFrameLengthField, overrun);
         base.data.patchU32(base.frameAt[1] + kSquishMessageLengthField, overrun);
       },
       true,
       "1 3 4 5",
       {"echo.sqi: index: No such file or directory; messages read without it",
        "echo.sqd: message 2: bad frame length"}},
      {"index missing, a frame without its signature",
       [](SquishBase& base) { base.data.patchU32(base.frameAt[3], 0); },
       true,
       "1 2 3",
       {"echo.sqi: index: No such file or directory; messages read without it",
        "echo.sqd: message 4: no frame signature"}},
      {"sound", [](SquishBase&) {}, false, "1 2 3 4 5", {}},
  };
  for (const CutBase& test : cases) {
    std::vector<SquishMessage> messages;
    for (int n = 1; n <= 5; ++n) {
      // The last word of each path is the message's own number, so a record shows both which
      // message was read and which number it was given.
      messages.push_back(squishEchomail(echomail("", {"5020/1 " + std::to_string(n)})));
    }
    SquishBase base = squishBase(messages);
    test.damage(base);
    TempDir folder;
    writeSquishBase(folder.path() + "/echo", base);
    // The index can only be removed after writeSquishBase has written it.
    if (test.withoutIndex) std::filesystem::remove(folder.path() + "/echo.sqi");
    // The base is opened by its bare name, which works for the rows without a .sqi as well.
    const MailCapture capture = readMail(folder.path() + "/echo");
    EXPECT_EQ(capture.records, numberedRecords("echo", test.records)) << test.what;
    EXPECT_EQ(capture.diagnostics, stderrLines(folder.path() + "/", test.lines)) << test.what;
    // The sound row is the only one without lines, and so the only one that must not be faulty; it
    // shows that the damage, not the way these bases are built, causes the other lines.
    EXPECT_EQ(capture.faulty, !test.lines.empty()) << test.what;
  }
}

// The base's name alone finds its files, in either case of their extensions; on POSIX a
// backslash is part of the base's name, not a folder separator.
TEST(SquishReader, FindsABaseByItsNameAlone) {
  TempDir folder;
  const SquishBase base = squishBase({squishEchomail(echomail("", {"5020/1 1"}))});
  writeSquishBase(folder.path() + "/echo", base);
  // Only the .sqd is renamed, so the two files differ in the case of their extensions and each has
  // to be found in its own. The area stays echo, without the extension.
  std::filesystem::rename(folder.path() + "/echo.sqd", folder.path() + "/echo.SQD");
  const MailCapture capture = readMail(folder.path() + "/echo");
  EXPECT_EQ(capture.records, "echo 1 5020/1 1\n");
  EXPECT_EQ(capture.diagnostics, "");
#ifndef _WIN32
  // The same name serves as path, as the area asked for and as the tag in the record, and the
  // backslash must come through unchanged in all three. On Windows it would separate folders, so
  // the check is left out there.
  writeSquishBase(folder.path() + "/a\\b", base);
  EXPECT_EQ(readMail(folder.path() + "/a\\b", "a\\b").records, "a\\b 1 5020/1 1\n");
#endif
}

}  // namespace
}  // namespace uptree::testing
