/*
 * Checks how MessageText takes a message's area and path out of text that arrives in pieces.
 * feed() passes bytes in, finish() ends the text, and then areaOr() and path() give the result.
 * clear() readies the object for another message, and addPathLine() adds PATH words that did not
 * come through feed().
 */
#include "mail/message_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uptree::mail {
namespace {

struct TextCase {
  const char* name;
  std::string text;
  std::string area;  // "(none)" where the text has no AREA line
  std::string path;
};

// Each text is fed whole and then one byte at a time: the pieces must not matter.
TEST(MessageText, FindsTheAreaAndJoinsThePathLines) {
  const std::vector<TextCase> cases = {
      {"cr line ends",
       "AREA:RU.LINUX\r\x01MSGID: 1\rhello\rSEEN-BY: 5020/1\r\x01PATH: 5020/1042 4441\r",
       "RU.LINUX", "5020/1042 4441"},
      {"lf and cr lf", "AREA:A.B\n\x01PATH: 1/2 3\r\n\x01PATH: 4/5\n", "A.B", "1/2 3 4/5"},
      {"kludge area",
       "\x01"
       "AREA:X.Y\r\x01PATH: 2/3\r",
       "X.Y", "2/3"},
      {"spaces around words", "AREA:  TAG \t\r\x01PATH:   1/2   3  \r", "TAG", "1/2 3"},
      {"soft cr splits words",
       "AREA:TAG\x8D\r\x01PATH: 1/2\x8D"
       "3\r",
       "TAG", "1/2 3"},
      {"soft cr ends no line", "AREA:T\rx\x8D\x01PATH: 9/9\r\x01PATH: 1/1\r", "T", "1/1"},
      {"no line end at the end", "AREA:T\r\x01PATH: 1/2", "T", "1/2"},
      {"area only on the first line", "hi\rAREA:T\r\x01PATH: 1/2\r", "(none)", "1/2"},
      {"empty area", "AREA:\r\x01PATH: 1/2\r", "", "1/2"},
      {"path without ^A is text", "AREA:T\rPATH: 1/2\r", "T", ""},
      {"vertical tab and form feed are whitespace in a tag and a path",
       "AREA:\vTAG\f\r\x01PATH: 1/2\v3\f4\r", "TAG", "1/2 3 4"},
      {"netmail", "\x01INTL 2:5020/1 2:5020/2\rhello\r", "(none)", ""},
  };
  for (const TextCase& c : cases) {
    for (bool bytewise : {false, true}) {
      MessageText text;
      // Were clear() to keep any of this, the case's AREA line would no longer be on the first
      // line, or 7/7 would turn up in its path.
      text.feed("left over from another message\r\x01PATH: 7/7");
      text.clear();
      if (bytewise) {
        for (char byte : c.text) text.feed(std::string_view(&byte, 1));
      } else {
        text.feed(c.text);
      }
      // Needed before the results are read: a last line without a line end, such as the one
      // holding 1/2, is ended here.
      text.finish();
      SCOPED_TRACE(std::string(c.name) + (bytewise ? ", byte by byte" : ", whole"));
      EXPECT_EQ(text.areaOr("(none)"), c.area);
      EXPECT_EQ(text.path(), c.path);
    }
  }
}

TEST(MessageText, PathLinesFromOutsideTheTextTakeTheirTurn) {
  MessageText text;
  text.addPathLine("5020/1042 4441");
  text.feed("\x01PATH: 5030/1\r");
  text.addPathLine(" 12000 ");
  text.finish();
  // Words join in the order of the calls, and the spaces around 12000 are dropped.
  EXPECT_EQ(text.path(), "5020/1042 4441 5030/1 12000");
}

}  // namespace
}  // namespace uptree::mail
