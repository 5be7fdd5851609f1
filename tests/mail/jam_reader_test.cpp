// JAM bases written by the tests' own writer, read back as uptree-paths reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/output_stream.h"
#include "mail/diagnostics.h"
#include "mail/read_mail.h"
#include "support/jam_writer.h"
#include "support/mail_capture.h"
#include "support/run_binary.h"

namespace uptree::testing {
namespace {

JamMessage withText(std::string text) {
  JamMessage message;
  message.text = std::move(text);
  return message;
}

// Numbered from 100 on: echomail with one and with three PATH2D subfields, netmail, a
// deleted message, a number whose message is gone, PATH lines in the text after a PATH2D
// subfield, and a message whose PATH is only in its text.
std::vector<JamMessage> mixedMessages() {
  JamMessage deleted = jamEchomail(echomail("", {"5020/1 9"}));
  deleted.deleted = true;
  JamMessage gone = jamEchomail(echomail("", {"5020/1 8"}));
  gone.gone = true;
  JamMessage both = jamEchomail(echomail("", {"5020/1042"}));
  both.text =
      "Hi.\r\x01PATH: 4441\x8D"
      "12000\r\x01PATH: 5030/1\r";
  return {
      jamEchomail(echomail("", {"5020/1042 4441 12000"})),
      jamEchomail(echomail("", {"5020/1042 4441", "5030/1 15", "12000"})),
      withText("Hello, netmail.\r"),
      deleted,
      gone,
      both,
      withText("AREA:OTHER.AREA\r\x01PATH: 1/1 2\r"),
  };
}

constexpr char kMixedRecords[] =
    "ru.linux 100 5020/1042 4441 12000\n"
    "ru.linux 101 5020/1042 4441 5030/1 15 12000\n"
    "ru.linux 105 5020/1042 4441 12000 5030/1\n"
    "OTHER.AREA 106 1/1 2\n";

TEST(JamReader, WritesARecordForEveryEchomailMessageByAnyNameOfTheBase) {
  TempDir folder;
  const std::string stem = folder.path() + "/ru.linux";
  writeJamBase(stem, jamBase(100, mixedMessages()));
  for (const std::string& name : {stem, stem + ".jhr", stem + ".jdt", stem + ".jdx"}) {
    const MailCapture capture = readMail(name);
    EXPECT_EQ(capture.records, kMixedRecords) << name;
    EXPECT_EQ(capture.diagnostics, "") << name;
    EXPECT_FALSE(capture.faulty) << name;
  }
  EXPECT_EQ(readMail(stem, "RU.Linux").records,
            "ru.linux 100 5020/1042 4441 12000\n"
            "ru.linux 101 5020/1042 4441 5030/1 15 12000\n"
            "ru.linux 105 5020/1042 4441 12000 5030/1\n");
}

TEST(JamReader, FindsABaseWrittenInCapitals) {
  TempDir folder;
  const std::string stem = folder.path() + "/RU_LINUX";
  writeJamBase(stem, jamBase(1, {jamEchomail(echomail("", {"5020/1 2"}))}), true);
  for (const std::string& name : {stem, stem + ".JDT", stem + ".JHR"}) {
    EXPECT_EQ(readMail(name).records, "RU_LINUX 1 5020/1 2\n") << name;
  }
}

// Only a name's extension, behind its dot, names one of the base's files.
TEST(JamReader, FindsABaseWhoseStemEndsLikeAnExtension) {
  TempDir folder;
  const std::string stem = folder.path() + "/echojhr";
  writeJamBase(stem, jamBase(1, {jamEchomail(echomail("", {"5020/1 2"}))}));
  for (const std::string& name : {stem, stem + ".jhr"}) {
    const MailCapture capture = readMail(name);
    EXPECT_EQ(capture.records, "echojhr 1 5020/1 2\n") << name;
    EXPECT_EQ(capture.diagnostics, "") << name;
  }
}

// Each line end, and a last PATH line that the end of the text ends instead.
TEST(JamReader, ReadsEveryLineEndOfTheText) {
  for (std::string lineEnd : {"\r", "\n", "\r\n", "\x8D\r"}) {
    for (bool lastLineEnded : {true, false}) {
      TempDir folder;
      const std::string text = "Hi." + lineEnd + "\x01PATH: 5020/1042 4441" + lineEnd +
                               "\x01PATH: 12000" + (lastLineEnded ? lineEnd + "bye" : "");
      writeJamBase(folder.path() + "/echo", jamBase(1, {withText(text)}));
      EXPECT_EQ(readMail(folder.path() + "/echo").records, "echo 1 5020/1042 4441 12000\n")
          << "line end " << escapeBytes(lineEnd) << (lastLineEnded ? "" : " but the last");
    }
  }
}

// Writers that pad a text or a subfield with NULs: the padding is no part of the path.
TEST(JamReader, EndsATextOrASubfieldAtANul) {
  JamMessage message = jamEchomail(echomail("", {std::string("5020/1042 4441\0\0", 16)}));
  message.text = std::string("Hi.\r\x01PATH: 12000\0\0", 18);
  TempDir folder;
  writeJamBase(folder.path() + "/echo", jamBase(1, {message}));
  const MailCapture capture = readMail(folder.path() + "/echo");
  EXPECT_EQ(capture.records, "echo 1 5020/1042 4441 12000\n");
  EXPECT_EQ(capture.diagnostics, "");
}

// Texts and subfields longer than the reader's window, and headers and texts that end at
// every offset of it: no field may be lost or read twice where the window moves on.
TEST(JamReader, ReadsMessagesAcrossTheReadWindowsEdges) {
  std::vector<JamMessage> messages;
  std::string expected;
  for (std::size_t i = 0; i < 40; ++i) {
    TestMessage message = echomail("", {"5020/" + std::to_string(i)});
    message.body.assign(i * 3001 + (i == 7 ? 200000 : 0), 'x');
    if (i % 3 == 0) message.pathLines.push_back(longPathLine());
    messages.push_back(jamEchomail(message));
    if (i % 4 == 0) messages.back().text += "\x01PATH: 2\r";
    expected += "big " + std::to_string(i + 7) + " 5020/" + std::to_string(i);
    if (i % 3 == 0) (expected += " ") += longPathLine();
    if (i % 4 == 0) expected += " 2";
    expected += "\n";
  }
  TempDir folder;
  writeJamBase(folder.path() + "/big", jamBase(7, messages));
  const MailCapture capture = readMail(folder.path() + "/big");
  EXPECT_EQ(capture.records, expected);
  EXPECT_EQ(capture.diagnostics, "");
}

struct Edge {
  std::string what;
  std::vector<JamMessage> messages;
  std::string records;
};

// Well-formed bases at the limits of what their fields allow: no line, every record.
TEST(JamReader, ReadsMessagesThatUseTheirFieldsToTheLimit) {
  JamMessage emptyText = jamEchomail(echomail("", {"5020/1 2"}));
  emptyText.text.clear();
  JamMessage noSubfields = withText("\x01PATH: 5020/1 2\r");
  noSubfields.withoutSubfields = true;
  const JamMessage first = jamEchomail(echomail("", {"5020/1 1"}));
  const std::vector<Edge> cases = {
      {"no messages", {}, ""},
      {"a last message with an empty text at the end of the texts",
       {first, emptyText},
       "echo 1 5020/1 1\necho 2 5020/1 2\n"},
      {"a last message without subfields at the end of the headers",
       {first, noSubfields},
       "echo 1 5020/1 1\necho 2 5020/1 2\n"},
      {"an empty last subfield at the end of the headers",
       {first, jamEchomail(echomail("", {"5020/1 2", ""}))},
       "echo 1 5020/1 1\necho 2 5020/1 2\n"},
  };
  for (const Edge& test : cases) {
    TempDir folder;
    writeJamBase(folder.path() + "/echo", jamBase(1, test.messages));
    const MailCapture capture = readMail(folder.path() + "/echo");
    EXPECT_EQ(capture.records, test.records) << test.what;
    EXPECT_EQ(capture.diagnostics, "") << test.what;
    EXPECT_FALSE(capture.faulty) << test.what;
  }
}

struct Damage {
  std::string what;
  std::function<void(JamBase&)> damage;
  std::string file;  // the extension of the file the line names
  std::string line;  // after "uptree-paths: <file>: "
  std::string records;
};

// Three messages numbered 1 to 3; the damage is done to the second, or to the end of a file.
TEST(JamReader, ReportsADamagedMessageAndReadsTheOthers) {
  const std::string all = "echo 1 5020/1 1\necho 2 5020/1 2\necho 3 5020/1 3\n";
  const std::string firstAndLast = "echo 1 5020/1 1\necho 3 5020/1 3\n";
  const std::vector<Damage> cases = {
      {"header offset past the end",
       [](JamBase& base) { base.index.patchU32(8 + 4, std::uint32_t(base.headers.size())); },
       ".jhr", "message 2: header offset points outside the file", firstAndLast},
      {"header offset far past the end",
       [](JamBase& base) { base.index.patchU32(8 + 4, 0xFFFFFFF0); }, ".jhr",
       "message 2: header offset points outside the file", firstAndLast},
      {"header offset at the base header, which has the signature too",
       [](JamBase& base) { base.index.patchU32(8 + 4, 0); }, ".jhr", "message 2: bad header offset",
       firstAndLast},
      {"header without its signature",
       [](JamBase& base) { base.headers.patchU32(base.headerAt[1], 0x004D414B); }, ".jhr",
       "message 2: no message header signature", firstAndLast},
      {"subfield running past the subfields",
       [](JamBase& base) { base.headers.patchU32(base.headerAt[1] + kJamHeaderSize + 4, 1000); },
       ".jhr", "message 2: bad subfield length", firstAndLast},
      {"subfields shorter than a subfield header",
       [](JamBase& base) { base.headers.patchU32(base.headerAt[1] + kJamSubfieldLengthField, 7); },
       ".jhr", "message 2: bad subfield length", firstAndLast},
      // The subfields' length ends four bytes into the header of the last one, the PATH2D
      // "5020/1 2".
      {"subfields that end in part of a subfield's header",
       [](JamBase& base) {
         base.headers.patchU32(
             base.headerAt[1] + kJamSubfieldLengthField,
             std::uint32_t(base.headerAt[2] - base.headerAt[1] - kJamHeaderSize - 8 - 4));
       },
       ".jhr", "message 2: bad subfield length", firstAndLast},
      // Its last subfield, the PATH2D "5020/1 2", three bytes longer than what is left.
      {"last subfield a few bytes too long",
       [](JamBase& base) { base.headers.patchU32(base.headerAt[2] - 8 - 4, 8 + 3); }, ".jhr",
       "message 2: bad subfield length", firstAndLast},
      // A subfields' length that runs into the next message, over its header or over all of
      // it, by more than the damaged message's text that is not read: the bytes of the next
      // message are read twice, and counted once.
      {"subfields running over the next message's header",
       [](JamBase& base) {
         base.headers.patchU32(base.headerAt[1] + kJamSubfieldLengthField,
                               std::uint32_t(base.headerAt[2] - base.headerAt[1]));
       },
       ".jhr", "message 2: bad subfield length", firstAndLast},
      {"subfields running over the next message to the end of the headers",
       [](JamBase& base) {
         base.headers.patchU32(
             base.headerAt[1] + kJamSubfieldLengthField,
             std::uint32_t(base.headers.size() - base.headerAt[1] - kJamHeaderSize));
       },
       ".jhr", "message 2: bad subfield length", firstAndLast},
      {"subfields past the end of the headers",
       [](JamBase& base) {
         base.headers.patchU32(base.headerAt[1] + kJamSubfieldLengthField, 0xFFFFFFFF);
       },
       ".jhr", "message 2: cut off by the end of the file", firstAndLast},
      {"text offset past the end",
       [](JamBase& base) {
         base.headers.patchU32(base.headerAt[1] + kJamTextOffsetField, 0x7FFFFFFF);
       },
       ".jdt",
       "message 2: text offset points outside the file; the texts of 1 message not read, only "
       "the paths of their headers written",
       all},
      {"text length past the end",
       [](JamBase& base) {
         base.headers.patchU32(base.headerAt[1] + kJamTextLengthField, 0xFFFFFFFF);
       },
       ".jdt",
       "message 2: text length points outside the file; the texts of 1 message not read, only "
       "the paths of their headers written",
       all},
      {"index cut inside an entry", [](JamBase& base) { base.index.u32(0x1234); }, ".jdx",
       "message 4: cut off by the end of the file", all},
  };
  for (const Damage& test : cases) {
    JamBase base = jamBase(
        1, {jamEchomail(echomail("", {"5020/1 1"})), jamEchomail(echomail("", {"5020/1 2"})),
            jamEchomail(echomail("", {"5020/1 3"}))});
    test.damage(base);
    TempDir folder;
    writeJamBase(folder.path() + "/echo", base);
    const MailCapture capture = readMail(folder.path() + "/echo.jdx");
    EXPECT_EQ(capture.records, test.records) << test.what;
    EXPECT_EQ(capture.diagnostics,
              "uptree-paths: " + folder.path() + "/echo" + test.file + ": " + test.line + "\n")
        << test.what;
    EXPECT_TRUE(capture.faulty) << test.what;
  }
}

// Index entries that lead to a message read before: the base holds fewer bytes than reading
// them all would take, so its reading stops where they run out, however many entries follow;
// the same when they lead to a damaged message whose subfields run over the next message.
TEST(JamReader, StopsAtIndexEntriesThatLeadBackToAMessageReadBefore) {
  struct Loop {
    std::string what;
    bool damaged;
    std::string records;
    std::vector<std::string> lines;  // each after "uptree-paths: <folder>/echo.jhr: "
  };
  const std::vector<Loop> cases = {
      {"to a sound message",
       false,
       "1 2 3",
       {"message 4: header offset leads back to an earlier one"}},
      {"to a damaged message",
       true,
       "1 3",
       {"message 2: bad subfield length", "message 4: header offset leads back to an earlier one"}},
  };
  for (const Loop& test : cases) {
    JamBase base = jamBase(
        1, {jamEchomail(echomail("", {"5020/1 1"})), jamEchomail(echomail("", {"5020/1 2"})),
            jamEchomail(echomail("", {"5020/1 3"}))});
    if (test.damaged) {
      base.headers.patchU32(base.headerAt[1] + kJamSubfieldLengthField,
                            std::uint32_t(base.headers.size() - base.headerAt[1] - kJamHeaderSize));
    }
    const std::string entry = base.index.bytes().substr(test.damaged ? 8 : 0, 8);
    for (int i = 0; i < 100000; ++i) base.index.raw(entry);
    TempDir folder;
    writeJamBase(folder.path() + "/echo", base);
    const MailCapture capture = readMail(folder.path() + "/echo");
    EXPECT_EQ(capture.records, numberedRecords("echo", test.records)) << test.what;
    EXPECT_EQ(capture.diagnostics, stderrLines(folder.path() + "/echo.jhr: ", test.lines))
        << test.what;
    EXPECT_TRUE(capture.faulty) << test.what;
  }
}

TEST(JamReader, ReportsAHeaderFileCutOffInsideTheLastHeader) {
  JamBase base = jamBase(
      1, {jamEchomail(echomail("", {"5020/1 1"})), jamEchomail(echomail("", {"5020/1 2"}))});
  TempDir folder;
  const std::string stem = folder.path() + "/echo";
  writeJamBase(stem, base);
  for (std::size_t cut : {base.headerAt[1] + 10, base.headers.size() - 1}) {
    folder.write("echo.jhr", base.headers.bytes().substr(0, cut));
    const MailCapture capture = readMail(stem);
    EXPECT_EQ(capture.records, "echo 1 5020/1 1\n") << cut;
    EXPECT_EQ(capture.diagnostics,
              "uptree-paths: " + stem + ".jhr: message 2: cut off by the end of the file\n")
        << cut;
    EXPECT_TRUE(capture.faulty);
  }
}

TEST(JamReader, ReportsADamagedBase) {
  const JamBase base = jamBase(1, {jamEchomail(echomail("", {"5020/1 1"}))});
  TempDir folder;
  const std::string stem = folder.path() + "/echo";
  writeJamBase(stem, base);
  folder.write("echo.jhr", base.headers.bytes().substr(0, kJamBaseHeaderSize - 1));
  EXPECT_EQ(readMail(stem).diagnostics,
            "uptree-paths: " + stem + ".jhr: base header: cut off by the end of the file\n");

  folder.write("echo.jhr", "JAM");
  EXPECT_EQ(readMail(stem).diagnostics,
            "uptree-paths: " + stem + ".jhr: base header: cut off by the end of the file\n");
}

// A .jhr without the signature is no JAM base, whatever its name says.
TEST(JamReader, TakesNoBaseWithoutTheSignature) {
  JamBase base = jamBase(1, {jamEchomail(echomail("", {"5020/1 1"}))});
  base.headers.patchU32(0, 0x004D4149);
  TempDir folder;
  writeJamBase(folder.path() + "/echo", base);
  const MailCapture capture = readMail(folder.path() + "/echo.jhr");
  EXPECT_EQ(capture.records, "");
  EXPECT_TRUE(capture.faulty);
  EXPECT_EQ(capture.diagnostics.find("uptree-paths: " + folder.path() + "/echo.jhr: "), 0u)
      << capture.diagnostics;
}

std::vector<JamMessage> fiveMessages() {
  std::vector<JamMessage> messages;
  for (int n = 1; n <= 5; ++n) {
    messages.push_back(jamEchomail(echomail("", {"5020/1 " + std::to_string(n)})));
  }
  return messages;
}

// A header whose signature begins in the last bytes of the first 64 KiB window of the .jhr
// and ends in the next.
constexpr std::size_t kWindowEdgeHeaderAt = (std::size_t(1) << 16) - 2;

// A header that does not count as one: its signature and revision, the length of what it
// claims as subfields, the rest zeros.
BinaryBuilder falseHeader(std::uint32_t subfieldsLength) {
  BinaryBuilder header;
  header.raw(std::string("JAM\0", 4)).u16(1).u16(0).u32(subfieldsLength);
  return header.zeros(kJamHeaderSize - 12);
}

// Message 1 without subfields, its path in its text, as the last header of the .jhr, behind
// 76 bytes without a signature and two false headers whose subfields (0xFF bytes, which do
// not add up) both end where it begins. Checking the two reads 2 * 2400 - 1100 - 1300 bytes,
// all of the file's 2476 but the last header's 76.
JamBase jamBaseBehindFalseSignatures() {
  constexpr std::size_t kFirstFalse = 1100;
  constexpr std::size_t kSecondFalse = 1300;
  constexpr std::size_t kLastHeader = kFirstFalse + kSecondFalse;
  JamMessage last;
  last.withoutSubfields = true;
  last.text = "\x01PATH: 5020/1 1\r";
  JamBase base = jamBase(1, {last});
  BinaryBuilder headers = prefixOf(base.headers, kJamBaseHeaderSize);
  headers.zeros(kJamHeaderSize);
  headers.raw(falseHeader(kLastHeader - kFirstFalse - kJamHeaderSize).bytes());
  headers.raw(std::string(kSecondFalse - headers.size(), '\xFF'));
  headers.raw(falseHeader(kLastHeader - kSecondFalse - kJamHeaderSize).bytes());
  headers.raw(std::string(kLastHeader - headers.size(), '\xFF'));
  headers.raw(base.headers.bytes().substr(kJamBaseHeaderSize));
  base.headers = headers;
  return base;
}

// A base damaged as a crash or a copy leaves it, one table row each: what can still be read is
// read, the paths of the headers even without their texts, and a few lines say what was lost,
// whatever the number of messages behind the damage.
struct CutBase {
  std::string what;
  std::function<void(JamBase&)> damage;
  std::vector<std::string> missing;  // the extensions of the files not written
  std::string records;               // the numbers of the messages written ("1 2 4")
  std::vector<std::string> lines;    // each after "uptree-paths: <folder>/"
};

// Behind a header that is not there, or a message whose subfields do not add up, reading goes
// on at the next header further on; a signature that stands among a message's bytes is no
// header of its own.
TEST(JamReader, ReadsWhatADamagedBaseStillHoldsAndSaysWhatWasLost) {
  const std::string indexWithout = "; messages read without it";
  const JamBase sound = jamBase(1, fiveMessages());
  const auto headerAt = [&](std::size_t n) { return std::to_string(sound.headerAt[n]); };
  const std::string passedOver = " bytes passed over to the next one";
  const std::string garbage = "\xFF\xFF a torn write \x01\x02";
  const std::vector<CutBase> cases = {
      {"headers cut inside a header",
       [](JamBase& base) { base.headers = prefixOf(base.headers, base.headerAt[2] + 10); },
       {},
       "1 2",
       {"echo.jhr: message 3: cut off by the end of the file; 2 messages behind it not read"}},
      {"headers cut inside the subfields",
       [](JamBase& base) {
         base.headers = prefixOf(base.headers, base.headerAt[2] + kJamHeaderSize + 10);
       },
       {},
       "1 2",
       {"echo.jhr: message 3: cut off by the end of the file; 2 messages behind it not read"}},
      {"headers cut between headers",
       [](JamBase& base) { base.headers = prefixOf(base.headers, base.headerAt[2]); },
       {},
       "1 2",
       {"echo.jhr: message 3: header offset points outside the file; 2 messages behind it not "
        "read"}},
      {"texts cut inside a text",
       [](JamBase& base) { base.texts = prefixOf(base.texts, base.textAt[2] + 3); },
       {},
       "1 2 3 4 5",
       {"echo.jdt: message 3: text length points outside the file; the texts of 3 messages not "
        "read, only the paths of their headers written"}},
      {"texts empty",
       [](JamBase& base) { base.texts = BinaryBuilder(); },
       {},
       "1 2 3 4 5",
       {"echo.jdt: message 1: text offset points outside the file; the texts of 5 messages not "
        "read, only the paths of their headers written"}},
      {"texts missing",
       [](JamBase&) {},
       {".jdt"},
       "1 2 3 4 5",
       {"echo.jdt: texts: No such file or directory; only the paths of the message headers "
        "written"}},
      {"index cut between entries",
       [](JamBase& base) { base.index = prefixOf(base.index, 2 * 8); },
       {},
       "1 2 3 4 5",
       {"echo.jdx: index: holds 2 of the 5 messages that the base header counts" + indexWithout}},
      {"index empty",
       [](JamBase& base) { base.index = BinaryBuilder(); },
       {},
       "1 2 3 4 5",
       {"echo.jdx: index: holds 0 of the 5 messages that the base header counts" + indexWithout}},
      {"index missing",
       [](JamBase&) {},
       {".jdx"},
       "1 2 3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout}},
      {"headers alone",
       [](JamBase&) {},
       {".jdt", ".jdx"},
       "1 2 3 4 5",
       {"echo.jdt: texts: No such file or directory; only the paths of the message headers "
        "written",
        "echo.jdx: index: No such file or directory" + indexWithout}},
      {"index missing, headers cut inside a header",
       [](JamBase& base) { base.headers = prefixOf(base.headers, base.headerAt[3] + 10); },
       {".jdx"},
       "1 2 3",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(3) +
            ": cut off by the end of the file; 1 message behind it not read"}},
      // Message 5 is the last: no message behind it is counted.
      {"index missing, headers cut inside the last header",
       [](JamBase& base) { base.headers = prefixOf(base.headers, base.headerAt[4] + 10); },
       {".jdx"},
       "1 2 3 4",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(4) + ": cut off by the end of the file"}},
      {"index missing, headers cut inside the subfields",
       [](JamBase& base) {
         base.headers = prefixOf(base.headers, base.headerAt[2] + kJamHeaderSize + 10);
       },
       {".jdx"},
       "1 2",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(2) +
            ": cut off by the end of the file; 2 messages behind it not read"}},
      {"index missing, a header without its signature",
       [](JamBase& base) { base.headers.patchU32(base.headerAt[1], 0); },
       {".jdx"},
       "1 3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(1) + ": no message header signature; " +
            std::to_string(sound.headerAt[2] - sound.headerAt[1]) + passedOver}},
      // Over all of message 3 and into the subfields of message 4.
      {"index missing, subfields running over the messages behind",
       [](JamBase& base) {
         base.headers.patchU32(base.headerAt[1] + kJamSubfieldLengthField,
                               std::uint32_t(base.headerAt[3] - base.headerAt[1]));
       },
       {".jdx"},
       "1 3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: message 2: bad subfield length"}},
      {"index missing, bytes between two headers",
       [&](JamBase& base) {
         BinaryBuilder headers = prefixOf(base.headers, base.headerAt[2]);
         headers.raw(garbage).raw(base.headers.bytes().substr(base.headerAt[2]));
         base.headers = headers;
       },
       {".jdx"},
       "1 2 3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(2) + ": no message header signature; " +
            std::to_string(garbage.size()) + passedOver}},
      // Message 2's subfields run over message 3, the bytes behind it and into message 4.
      {"index missing, subfields running over bytes between two headers",
       [&](JamBase& base) {
         BinaryBuilder headers = prefixOf(base.headers, base.headerAt[3]);
         headers.raw(garbage).raw(base.headers.bytes().substr(base.headerAt[3]));
         headers.patchU32(base.headerAt[1] + kJamSubfieldLengthField,
                          std::uint32_t(base.headerAt[3] + garbage.size() + 10 - base.headerAt[1]));
         base.headers = headers;
       },
       {".jdx"},
       "1 3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: message 2: bad subfield length",
        "echo.jhr: header at offset " + headerAt(3) + ": no message header signature; " +
            std::to_string(garbage.size()) + passedOver}},
      // Message 2's last subfield ends in a header's signature and fields: its subfields
      // length fits in the file, but the subfields there (message 3's header) do not add up.
      {"index missing, a header without its signature and one in its subfields",
       [](JamBase& base) {
         std::vector<JamMessage> messages = fiveMessages();
         BinaryBuilder header;
         header.raw(std::string("JAM\0", 4)).u16(1).u16(0).u32(8).zeros(kJamHeaderSize - 12);
         messages[1].path2D.push_back(header.bytes());
         base = jamBase(1, messages);
         base.headers.patchU32(base.headerAt[1], 0);
       },
       {".jdx"},
       "1 3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(1) + ": no message header signature; " +
            std::to_string(sound.headerAt[2] - sound.headerAt[1] + 8 + kJamHeaderSize) +
            passedOver}},
      // The deleted message 1 claims the first byte of message 2's header, which is then no
      // header of its own: reading goes on further on.
      {"index missing, a deleted message claiming a byte of the next header",
       [](JamBase& base) {
         std::vector<JamMessage> messages = fiveMessages();
         messages[0].deleted = true;
         base = jamBase(1, messages);
         base.headers.patchU32(
             base.headerAt[0] + kJamSubfieldLengthField,
             std::uint32_t(base.headerAt[1] - base.headerAt[0] - kJamHeaderSize + 1));
       },
       {".jdx"},
       "3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + std::to_string(sound.headerAt[1] + 1) +
            ": no message header signature; " +
            std::to_string(sound.headerAt[2] - sound.headerAt[1] - 1) + passedOver}},
      // The next header's signature stands across the edge of the first window the search
      // reads: it begins in one window's last bytes and ends in the next.
      {"index missing, the next header across the read window's edge",
       [](JamBase& base) {
         BinaryBuilder headers = prefixOf(base.headers, base.headerAt[2]);
         headers.raw(std::string(kWindowEdgeHeaderAt - base.headerAt[2], 'x'));
         headers.raw(base.headers.bytes().substr(base.headerAt[2]));
         headers.patchU32(base.headerAt[1], 0);
         base.headers = headers;
       },
       {".jdx"},
       "1 3 4 5",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(1) + ": no message header signature; " +
            std::to_string(kWindowEdgeHeaderAt - sound.headerAt[1]) + passedOver}},
      // Signatures among torn bytes whose checks read all of the file's bytes but the last
      // header's: that header, which ends the file, is still checked and read.
      {"index missing, false signatures using up all but the last header's bytes",
       [](JamBase& base) { base = jamBaseBehindFalseSignatures(); },
       {".jdx"},
       "1",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset 1024: no message header signature; 1376" + passedOver}},
      {"index missing, no signature behind a header without one",
       [](JamBase& base) {
         for (std::size_t n = 2; n < 5; ++n) base.headers.patchU32(base.headerAt[n], 0);
       },
       {".jdx"},
       "1 2",
       {"echo.jdx: index: No such file or directory" + indexWithout,
        "echo.jhr: header at offset " + headerAt(2) + ": no message header signature"}},
      {"sound", [](JamBase&) {}, {}, "1 2 3 4 5", {}},
  };
  for (const CutBase& test : cases) {
    JamBase base = jamBase(1, fiveMessages());
    test.damage(base);
    TempDir folder;
    const std::string stem = folder.path() + "/echo";
    writeJamBase(stem, base);
    for (const std::string& extension : test.missing) std::filesystem::remove(stem + extension);
    const MailCapture capture = readMail(stem);
    EXPECT_EQ(capture.records, numberedRecords("echo", test.records)) << test.what;
    EXPECT_EQ(capture.diagnostics, stderrLines(folder.path() + "/", test.lines)) << test.what;
    EXPECT_EQ(capture.faulty, !test.lines.empty()) << test.what;
  }
}

// Deleted messages keep their index entries and headers but are not active: an index with
// more entries than the base header's count is sound, and without the index they are passed
// over as well.
TEST(JamReader, AllowsForDeletedMessagesInTheCount) {
  std::vector<JamMessage> messages = fiveMessages();
  messages[1].deleted = true;
  const JamBase base = jamBase(1, messages);
  for (bool withIndex : {true, false}) {
    TempDir folder;
    const std::string stem = folder.path() + "/echo";
    writeJamBase(stem, base);
    if (!withIndex) std::filesystem::remove(stem + ".jdx");
    const MailCapture capture = readMail(stem);
    EXPECT_EQ(capture.records, numberedRecords("echo", "1 3 4 5")) << withIndex;
    EXPECT_EQ(capture.diagnostics,
              withIndex ? ""
                        : "uptree-paths: " + stem +
                              ".jdx: index: No such file or directory; messages read "
                              "without it\n");
  }
}

// Keeps the numbers of the records, and cuts `file` to `size` bytes once the first is in, as
// a base that shrinks while it is read.
class ShrinkingAfterFirstRecord : public mail::RecordSink {
 public:
  ShrinkingAfterFirstRecord(std::string file, std::uintmax_t size)
      : file_(std::move(file)), size_(size) {}
  void take(const mail::PathRecord& record) override {
    if (numbers.empty()) std::filesystem::resize_file(file_, size_);
    numbers += std::to_string(record.number) + " ";
  }
  std::string numbers;

 private:
  std::string file_;
  std::uintmax_t size_;
};

// Texts longer than the read window are read from the file each: the one that the shrinking
// cut off stops the base, and no message behind it is read against the smaller file.
TEST(JamReader, StopsAtATextThatTheFileNoLongerHolds) {
  std::vector<JamMessage> messages = fiveMessages();
  for (JamMessage& message : messages) message.text.append(70000, 'x');
  const JamBase base = jamBase(1, messages);
  TempDir folder;
  const std::string stem = folder.path() + "/echo";
  writeJamBase(stem, base);
  ShrinkingAfterFirstRecord records(stem + ".jdt", base.textAt[1] + 10);
  std::string lines;
  {
    OutputStream err(lines);
    mail::Diagnostics diagnostics(err);
    mail::readMailFile(stem, mail::AreaFilter(), records, diagnostics);
  }
  EXPECT_EQ(records.numbers, "1 ");
  EXPECT_EQ(lines, "uptree-paths: " + stem + ".jdt: message 2: cut off by the end of the file\n");
}

// A texts file that cannot be read is one line with the system's reason, not the end of the
// run; the paths of the headers stay.
TEST(JamReader, ReportsATextsFileThatIsAFolder) {
  TempDir folder;
  const std::string stem = folder.path() + "/echo";
  writeJamBase(stem, jamBase(1, fiveMessages()));
  std::filesystem::remove(stem + ".jdt");
  std::filesystem::create_directory(stem + ".jdt");
  const MailCapture capture = readMail(stem);
  EXPECT_EQ(capture.records, numberedRecords("echo", "1 2 3 4 5"));
  EXPECT_EQ(capture.diagnostics, "uptree-paths: " + stem +
                                     ".jdt: texts: Is a directory; only the paths of the message "
                                     "headers written\n");
}

}  // namespace
}  // namespace uptree::testing
