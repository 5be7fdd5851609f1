// Lines uptree-nodelist cannot take: each gives one line on standard error and is passed over,
// the entries under a coordinator's damaged line with it, and the run ends with status 1. What
// can be taken is still written.

#include <gtest/gtest.h>

#include <ostream>

#include "support/nodelist_run.h"

namespace uptree::testing {
namespace {

// Makes an entry with an empty keyword, an ordinary node: node(3) is ",3,S,P,O,1,300" and CR LF,
// just the seven fields an entry needs. The number is not checked, so that node(65536) can make a
// line that has to be refused.
std::string node(int number, const std::string& flags = "") {
  return "," + std::to_string(number) + ",S,P,O,1,300" + (flags.empty() ? "" : "," + flags) +
         "\r\n";
}

const std::string kZone = "Zone,1,S,P,O,1,300\r\n";

// The zone and nodes 1 to `count`, which ends long after the first table of addresses is full.
std::string manyNodes(int count) {
  std::string nodelist = kZone;
  for (int number = 1; number <= count; ++number) nodelist += node(number);
  return nodelist;
}

// manyNodes has no hub, so each node hangs straight under 1:1/0.0. Repeated entries add no link,
// so this is also the list for a nodelist that names some of the nodes twice.
std::string linksToMany(int count) {
  std::string links;
  for (int number = 1; number <= count; ++number)
    links += "1:1/0.0 1:1/" + std::to_string(number) + ".0\n";
  return links;
}
constexpr char kWhere[] = "uptree-nodelist: nodelist:";

struct DamagedCase {
  std::string name;
  std::string nodelist;
  std::string err;  // each line without the "uptree-nodelist: nodelist:" before it
  std::string links;
};

// Names the row in the list of tests.
void PrintTo(const DamagedCase& row, std::ostream* out) {
  *out << row.name;
}

class NodelistDamagedLine : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(NodelistDamagedLine, IsReportedAndPassedOver) {
  const DamagedCase& row = GetParam();
  // Every row is run with -i, so that WordWithWhitespace has an info list to leave its word out
  // of. The list itself is not compared here.
  const NodelistRun run = runNodelist({"-i", "info", "nodelist"}, {{"nodelist", row.nodelist}});
  std::string err;
  // Puts kWhere before each line of err. The steps go by the newline, so every line in a row has
  // to end with one, the last included. For "2: unknown keyword 'Hubb'" the newline is at 25, so
  // end is 26, the size of the text, and the loop stops.
  for (std::size_t at = 0; at < row.err.size();) {
    const std::size_t end = row.err.find('\n', at) + 1;
    err += kWhere + row.err.substr(at, end - at);
    at = end;
  }
  EXPECT_EQ(run.err, err);
  // One status serves the whole table, so a nodelist that gives no complaint does not belong in
  // it.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.links, row.links);
}

const DamagedCase kDamagedCases[] = {
    {"UnknownKeyword", kZone + "Hubb,2,S,P,O,1,300\r\n" + node(3), "2: unknown keyword 'Hubb'\n",
     "1:1/0.0 1:1/3.0\n"},
    {"KeywordWithControlBytes", kZone + "\x01Hub\\',2,S,P,O,1,300\r\n",
     "2: unknown keyword '\\x01Hub\\x5C\\x27'\n", ""},
    {"EndOfFileMarkBeforeMoreEntries", kZone + "\x1A\r\n" + node(3), "2: unknown keyword '\\x1A'\n",
     "1:1/0.0 1:1/3.0\n"},
    {"NumberWithLetters", kZone + ",12a,S,P,O,1,300\r\n",
     "2: '12a' is not a number from 0 to 65535\n", ""},
    {"NumberTooLarge", kZone + node(65536) + node(65535),
     "2: '65536' is not a number from 0 to 65535\n", "1:1/0.0 1:1/65535.0\n"},
    {"NegativeNumber", kZone + ",-1,S,P,O,1,300\r\n", "2: '-1' is not a number from 0 to 65535\n",
     ""},
    {"EmptyNumber", kZone + ",,S,P,O,1,300\r\n", "2: '' is not a number from 0 to 65535\n", ""},
    {"TooFewFields", kZone + ",2,S,P,O,1\r\n" + node(3),
     "2: too few fields: an entry has 7 or more\n", "1:1/0.0 1:1/3.0\n"},
    {"BossWithoutNode", kZone + "Boss,1:1\r\n" + node(1),
     "2: '1:1' is not a zone:net/node address\n3: its coordinator's line 2 was passed over\n", ""},
    {"BossWithAPoint", kZone + "Boss,1:1/9.1\r\n" + node(1),
     "2: '1:1/9.1' is not a zone:net/node address\n3: its coordinator's line 2 was passed over\n",
     ""},
    {"BossWithoutZone", kZone + "Boss,1/9\r\n" + node(1),
     "2: '1/9' is not a zone:net/node address\n3: its coordinator's line 2 was passed over\n", ""},
    {"NoZoneLine", "Host,100,S,P,O,1,300\r\n" + node(1) + kZone + node(2),
     "1: no Zone line before this entry\n2: its coordinator's line 1 was passed over\n",
     "1:1/0.0 1:1/2.0\n"},
    {"DamagedHostTakesItsNodes",
     kZone + "Host,x,S,P,O,1,300\r\n" + node(1) + "Hub,2,S,P,O,1,300\r\n" + node(3) +
         "Host,200,S,P,O,1,300\r\n" + node(4),
     "2: 'x' is not a number from 0 to 65535\n3: its coordinator's line 2 was passed over\n"
     "4: its coordinator's line 2 was passed over\n5: its coordinator's line 2 was passed over\n",
     "1:1/0.0 1:200/0.0\n1:200/0.0 1:200/4.0\n"},
    {"DamagedRegionTakesItsHosts",
     kZone + "Region,10,S,P,O\r\n" + "Host,100,S,P,O,1,300\r\n" + node(1) + kZone,
     "2: too few fields: an entry has 7 or more\n3: its coordinator's line 2 was passed over\n"
     "4: its coordinator's line 2 was passed over\n5: 1:1/0.0 is listed already\n",
     ""},
    {"DamagedHubTakesOnlyItsOwnNodes",
     kZone + "Hub,,S,P,O,1,300\r\n" + node(1) + "Hub,2,S,P,O,1,300\r\n" + node(3),
     "2: '' is not a number from 0 to 65535\n3: its coordinator's line 2 was passed over\n",
     "1:1/0.0 1:1/2.0\n1:1/2.0 1:1/3.0\n"},
    {"PointWithoutBoss", kZone + "Point,1,S,P,O,1,300\r\n",
     "2: a point entry without a Boss line before it\n", ""},
    {"NodeListedTwice", kZone + node(2) + node(2), "3: 1:1/2.0 is listed already\n",
     "1:1/0.0 1:1/2.0\n"},
    {"NodeListedTwiceFarApart", manyNodes(3000) + node(1) + node(2999),
     "3002: 1:1/1.0 is listed already\n3003: 1:1/2999.0 is listed already\n", linksToMany(3000)},
    {"HighestAddressListedTwice",
     "Zone,65535,S,P,O,1,300\r\nHub,65535,S,P,O,1,300\r\nBoss,65535:65535/65535\r\n" + node(65535) +
         node(65535),
     "5: 65535:65535/65535.65535 is listed already\n",
     "65535:65535/0.0 65535:65535/65535.0\n65535:65535/65535.0 65535:65535/65535.65535\n"},
    {"NodeNumberedLikeItsHost", kZone + node(0), "2: 1:1/0.0 is listed already\n", ""},
    {"BossNotInTheNodelist", kZone + "Boss,1:1/9\r\n" + node(1) + node(2),
     "2: Boss 1:1/9.0 is not in the nodelist before it: its points are left out\n", ""},
    {"WordWithWhitespace", kZone + node(2, "INA:a\tb"),
     "2: the word 'a\\x09b' holds whitespace: left out of the info list\n", "1:1/0.0 1:1/2.0\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodelistDamagedLine, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace uptree::testing
