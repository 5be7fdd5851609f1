#include "mail/record_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uptree::mail {
namespace {

struct TagCase {
  std::string tag;
  std::string written;
};

// A tag that uptree -g would read as part of the path before it, or that would shift the
// record's words, is written in its safe form; every other tag as it stands.
TEST(RecordWriter, WritesTagsThatCouldBeMisreadInTheirSafeForm) {
  const std::vector<TagCase> cases = {
      {"RU.LINUX.CHAINIK", "RU.LINUX.CHAINIK"},
      {"ab", "ab"},
      {"-5020", "-5020"},
      {"\xE0\xA1", "\xE0\xA1"},
      {"", "AREA:"},
      {"x", "AREA:x"},
      {"5020.LOCAL", "AREA:5020.LOCAL"},
      {"0ECHO", "AREA:0ECHO"},
      {"9ECHO", "AREA:9ECHO"},
      {".HIDDEN", "AREA:.HIDDEN"},
      {"/ROOT", "AREA:/ROOT"},
      {":COLON", "AREA::COLON"},
      {"AREA:X", "AREA:AREA:X"},
      {"MY ECHO", "AREA:MY\\x20ECHO"},
      {"2\t\\", "AREA:2\\x09\\x5C"},
      {"A\\B", "A\\B"},
  };
  for (const TagCase& c : cases) {
    std::string written;
    {
      OutputStream out(written);
      RecordWriter writer(out);
      writer.take({c.tag, 17, "5020/1042 4441"});
    }
    EXPECT_EQ(written, c.written + " 17 5020/1042 4441\n") << "tag '" << c.tag << "'";
  }
}

TEST(RecordWriter, WritesTheWholeNumberRange) {
  std::string written;
  {
    OutputStream out(written);
    RecordWriter writer(out);
    writer.take({"AB", 0, "1/1"});
    writer.take({"AB", 18446744073709551615u, "1/1 2"});
  }
  EXPECT_EQ(written, "AB 0 1/1\nAB 18446744073709551615 1/1 2\n");
}

}  // namespace
}  // namespace uptree::mail
