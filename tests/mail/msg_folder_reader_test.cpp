// Folders of *.MSG files written by the tests' own writer, read back as uptree-paths reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/jam_writer.h"
#include "support/mail_capture.h"
#include "support/msg_folder_writer.h"
#include "support/packet_writer.h"
#include "support/run_binary.h"
#include "support/squish_writer.h"

namespace uptree::testing {
namespace {

// Makes `folder` the working folder while it lives.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// A folder named like the area it holds, as tossers keep them.
std::string areaFolder(const TempDir& base, const std::string& name) {
  const std::string folder = base.path() + "/" + name;
  std::filesystem::create_directory(folder);
  return folder;
}

TEST(MsgFolderReader, ReadsTheMessagesInTheOrderOfTheirNumbers) {
  TempDir base;
  const std::string folder = areaFolder(base, "ru.linux");
  TestMessage netmail;
  netmail.netmail = true;
  TestMessage withoutAreaLine = echomail("", {"5020/1042 4441", "12000"});
  withoutAreaLine.netmail = true;  // no AREA line, as many tossers store echomail
  // Its last line ended by the end of the text alone.
  TestMessage unendedLastLine = echomail("RU.LINUX", {"5020/1 3"});
  unendedLastLine.lastLineEnded = false;
  // Longer than the reader's buffer, its PATH line behind the first 64 KiB.
  TestMessage longText = echomail("OTHER", {"1/1 5"});
  longText.body.assign(70000, 'x');
  writeMsgFolder(folder, {{10, echomail("RU.LINUX", {"5020/1 10"})},
                          {2, withoutAreaLine},
                          {1, netmail},
                          {3, unendedLastLine},
                          {5, longText},
                          {6, withoutAreaLine}});
  std::filesystem::rename(folder + "/3.MSG", folder + "/3.msg");
  std::filesystem::rename(folder + "/10.MSG", folder + "/0010.mSg");
  base.write("ru.linux/notes.txt", "AREA:X\r\x01PATH: 1/1\r");
  for (const char* other :
       {"lastread.msg", "+4.msg", "4.msgx", "4.ms", ".msg", "4msg", "12a.msg", "1 2.msg"}) {
    base.write(std::string("ru.linux/") + other, "AREA:X\r\x01PATH: 1/1\r");
  }
  const std::string linuxRecords =
      "ru.linux 2 5020/1042 4441 12000\n"
      "RU.LINUX 3 5020/1 3\n";
  // A message without an AREA line takes the folder's name, never the area of the one before.
  const std::string laterRecords = "ru.linux 6 5020/1042 4441 12000\nRU.LINUX 10 5020/1 10\n";
  // Relative names are read against the working folder: the area is the folder's own name.
  const WorkingFolder inFolder(folder);
  for (const std::string& name :
       {folder, folder + "/", folder + "/.", folder + "/../ru.linux", std::string("."),
        std::string("./"), std::string("../ru.linux")}) {
    const MailCapture capture = readMail(name);
    EXPECT_EQ(capture.records, linuxRecords + "OTHER 5 1/1 5\n" + laterRecords) << name;
    EXPECT_EQ(capture.diagnostics, "") << name;
    EXPECT_FALSE(capture.faulty) << name;
  }
  EXPECT_EQ(readMail(folder, "Ru.Linux").records, linuxRecords + laterRecords);
}

// A *.MSG name that is a symbolic link stands for the file it leads to; one that leads to a
// folder or nowhere is no message.
TEST(MsgFolderReader, ReadsAMessageThroughASymbolicLink) {
#ifdef _WIN32
  GTEST_SKIP() << "a symbolic link on Windows needs a privilege that tests do not have";
#else
  TempDir base;
  const std::string folder = areaFolder(base, "echo");
  writeMsgFolder(folder, {{1, echomail("A.B", {"5020/1 1"})}});
  base.write("stored", storedMessage(echomail("A.B", {"5020/1 2"})));
  std::filesystem::create_symlink("../stored", folder + "/2.msg");
  std::filesystem::create_symlink("..", folder + "/3.msg");
  std::filesystem::create_symlink("../none", folder + "/4.msg");
  const MailCapture capture = readMail(folder);
  EXPECT_EQ(capture.records, "A.B 1 5020/1 1\nA.B 2 5020/1 2\n");
  EXPECT_EQ(capture.diagnostics, "");
#endif
}

TEST(MsgFolderReader, ReportsADamagedMessageAndReadsTheOthers) {
  TempDir base;
  const std::string folder = areaFolder(base, "echo");
  writeMsgFolder(folder, {{1, echomail("A.B", {"5020/1 1"})}, {3, echomail("A.B", {"5020/1 3"})}});
  const std::string whole = storedMessage(echomail("A.B", {"5020/1 4"}));
  base.write("echo/2.msg", whole.substr(0, 189));
  // A text without its NUL ends with the file.
  base.write("echo/4.msg", whole.substr(0, whole.size() - 1));
  const MailCapture capture = readMail(folder);
  EXPECT_EQ(capture.records, "A.B 1 5020/1 1\nA.B 3 5020/1 3\nA.B 4 5020/1 4\n");
  // The message's file is named as the system joins a folder and a file: with a backslash on
  // Windows.
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  EXPECT_EQ(capture.diagnostics, "uptree-paths: " + folder + separator +
                                     "2.msg: message header: cut off by the end of the file\n");
  EXPECT_TRUE(capture.faulty);
}

TEST(MsgFolderReader, AnEmptyFolderHoldsNoMail) {
  TempDir base;
  const std::string folder = areaFolder(base, "empty");
  const MailCapture capture = readMail(folder);
  EXPECT_EQ(capture.records, "");
  EXPECT_EQ(capture.diagnostics,
            "uptree-paths: " + folder + ": no mail: no *.MSG file, packet or message base in it\n");
  EXPECT_TRUE(capture.faulty);
}

// An AREA line gives the tag, an empty one too; the folder's name stands only where a message
// has none.
TEST(MsgFolderReader, TakesTheFoldersNameOnlyForAMessageWithoutAnAreaLine) {
  TempDir base;
  const std::string folder = areaFolder(base, "ru.linux");
  TestMessage withoutAreaLine = echomail("", {"5020/1 2"});
  withoutAreaLine.areaLine = false;
  writeMsgFolder(folder, {{1, echomail("", {"5020/1 1"})}, {2, withoutAreaLine}});
  EXPECT_EQ(readMail(folder).records, "AREA: 1 5020/1 1\nru.linux 2 5020/1 2\n");
}

// A folder without *.MSG files is an inbound of packets or an echo folder of bases: each is
// read once, in the order of the names, with -A as for each alone; a bundle is named, other
// files are passed over.
TEST(MsgFolderReader, ReadsTheMailOfAFolderOfPacketsAndBases) {
  TempDir base;
  const std::string folder = areaFolder(base, "inbound");
  base.write("inbound/zz.pkt", packetOf({echomail("RU.LINUX", {"5020/1 4"})}));
  base.write("inbound/0001.pkt",
             packetOf({echomail("RU.LINUX", {"5020/1 1"}), echomail("SU.GENERAL", {"5020/1 9"})}));
  writeJamBase(folder + "/echo", jamBase(2, {jamEchomail(echomail("", {"5020/1 2"}))}));
  writeSquishBase(folder + "/sq", squishBase({squishEchomail(echomail("", {"5020/1 3"}))}));
  base.write("inbound/0002.su0", std::string("PK\x03\x04", 4) + std::string(40, '\0'));
  base.write("inbound/notes.txt", "AREA:X\r\x01PATH: 1/1\r");
  base.write("inbound/old.jhr", "JAM");
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  const std::string bundleLine = "uptree-paths: " + folder + separator +
                                 "0002.su0: content: a mail bundle: unpack its packets first\n" +
                                 "uptree-paths: " + folder + separator +
                                 "old.jhr: base header: cut off by the end of the file\n";
  const MailCapture capture = readMail(folder);
  EXPECT_EQ(capture.records,
            "RU.LINUX 1 5020/1 1\nSU.GENERAL 2 5020/1 9\necho 2 5020/1 2\nsq 1 5020/1 3\n"
            "RU.LINUX 1 5020/1 4\n");
  EXPECT_EQ(capture.diagnostics, bundleLine);
  EXPECT_EQ(readMail(folder, "ru.linux").records, "RU.LINUX 1 5020/1 1\nRU.LINUX 1 5020/1 4\n");
  EXPECT_TRUE(capture.faulty);

  // A folder of mail alone says nothing but its records.
  areaFolder(base, "packets");
  base.write("packets/0001.pkt", packetOf({echomail("RU.LINUX", {"5020/1 1"})}));
  const MailCapture packets = readMail(base.path() + "/packets");
  EXPECT_EQ(packets.records, "RU.LINUX 1 5020/1 1\n");
  EXPECT_EQ(packets.diagnostics, "");
  EXPECT_FALSE(packets.faulty);

  const std::string other = areaFolder(base, "other");
  base.write("other/notes.txt", "AREA:X\r\x01PATH: 1/1\r");
  const MailCapture none = readMail(other);
  EXPECT_EQ(none.diagnostics,
            "uptree-paths: " + other + ": no mail: no *.MSG file, packet or message base in it\n");
  EXPECT_TRUE(none.faulty);
}

}  // namespace
}  // namespace uptree::testing
