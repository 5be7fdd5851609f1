// The tree uptree-nodelist writes: every entry under the coordinator the nodelist gives it,
// and the parts that -z, -r, -n and -a choose, each case a small nodelist and the link list
// it must give.

#include <gtest/gtest.h>

#include <ostream>

#include "support/nodelist_run.h"

namespace uptree::testing {
namespace {

// One nodelist entry with the fields uptree-nodelist passes over filled in, CR LF ended.
std::string entry(const std::string& keyword, int number, const std::string& flags = "") {
  return keyword + "," + std::to_string(number) + ",System,Place,Sysop,7-095-1,300" +
         (flags.empty() ? "" : "," + flags) + "\r\n";
}

// A small zone 2: its own node, a region with a node of its own, a net with two hubs.
const std::string kZoneTwo = entry("Zone", 2) + entry("", 5) + entry("Region", 50) + entry("", 7) +
                             entry("Host", 5020) + entry("", 1) + entry("Hub", 100) +
                             entry("", 101) + entry("Pvt", 102) + entry("Hub", 200) +
                             entry("Hold", 201) + entry("Down", 202);

const std::string kZoneTwoLinks =
    "2:2/0.0 2:2/5.0\n"
    "2:2/0.0 2:50/0.0\n"
    "2:50/0.0 2:50/7.0\n"
    "2:50/0.0 2:5020/0.0\n"
    "2:5020/0.0 2:5020/1.0\n"
    "2:5020/0.0 2:5020/100.0\n"
    "2:5020/100.0 2:5020/101.0\n"
    "2:5020/100.0 2:5020/102.0\n"
    "2:5020/0.0 2:5020/200.0\n"
    "2:5020/200.0 2:5020/201.0\n"
    "2:5020/200.0 2:5020/202.0\n";

struct HierarchyCase {
  std::string name;
  std::vector<std::string> options;
  std::string nodelist;
  std::string links;
};

// Names the row in the list of tests.
void PrintTo(const HierarchyCase& row, std::ostream* out) {
  *out << row.name;
}

class NodelistHierarchy : public ::testing::TestWithParam<HierarchyCase> {};

TEST_P(NodelistHierarchy, HangsEveryEntryUnderItsCoordinator) {
  const HierarchyCase& row = GetParam();
  std::vector<std::string> args = row.options;
  args.push_back("nodelist");
  const NodelistRun run = runNodelist(args, {{"nodelist", row.nodelist}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.links, row.links);
}

const HierarchyCase kHierarchyCases[] = {
    {"ZoneRegionNetAndHubs", {}, kZoneTwo, kZoneTwoLinks},
    {"HostWithoutRegionUnderItsZone",
     {},
     entry("Zone", 1) + entry("Host", 100) + entry("", 3),
     "1:1/0.0 1:100/0.0\n1:100/0.0 1:100/3.0\n"},
    {"HubsNodesEndAtTheNextHost",
     {},
     entry("Zone", 1) + entry("Host", 100) + entry("Hub", 10) + entry("", 11) + entry("Host", 200) +
         entry("", 11),
     "1:1/0.0 1:100/0.0\n1:100/0.0 1:100/10.0\n1:100/10.0 1:100/11.0\n"
     "1:1/0.0 1:200/0.0\n1:200/0.0 1:200/11.0\n"},
    {"HubInARegionsOwnNet",
     {},
     entry("Zone", 1) + entry("Region", 10) + entry("Hub", 20) + entry("", 21),
     "1:1/0.0 1:10/0.0\n1:10/0.0 1:10/20.0\n1:10/20.0 1:10/21.0\n"},
    {"LaterZonesUnderTheFirstZonesCoordinator",
     {},
     entry("Zone", 1) + entry("", 2) + entry("Zone", 2) + entry("", 3) + entry("Zone", 3),
     "1:1/0.0 1:1/2.0\n1:1/0.0 2:2/0.0\n2:2/0.0 2:2/3.0\n1:1/0.0 3:3/0.0\n"},
    {"PointsFromABossList",
     {},
     kZoneTwo + "Boss,2:5020/101\r\n" + entry("", 1) + entry("Point", 2) + "Boss,2:5020/1\r\n" +
         entry("Pvt", 1),
     kZoneTwoLinks + "2:5020/101.0 2:5020/101.1\n2:5020/101.0 2:5020/101.2\n"
                     "2:5020/1.0 2:5020/1.1\n"},
    {"EmptyFile", {}, "", ""},
    // The zones before and after the chosen one, their nets and points included, stay out.
    {"ZoneAlone",
     {"-z", "2"},
     entry("Zone", 1) + entry("", 9) + kZoneTwo + entry("Zone", 3) + entry("Host", 300) +
         entry("", 1) + "Boss,3:300/1\r\n" + entry("", 1) + entry("Zone", 4) + entry("", 2),
     kZoneTwoLinks},
    {"RegionAlone",
     {"-r", "2:50"},
     kZoneTwo + entry("Region", 51) + entry("", 1),
     "2:50/0.0 2:50/7.0\n2:50/0.0 2:5020/0.0\n2:5020/0.0 2:5020/1.0\n2:5020/0.0 "
     "2:5020/100.0\n2:5020/100.0 2:5020/101.0\n2:5020/100.0 2:5020/102.0\n2:5020/0.0 "
     "2:5020/200.0\n2:5020/200.0 2:5020/201.0\n2:5020/200.0 2:5020/202.0\n"},
    {"NetAlone",
     {"-n", "2:5020"},
     kZoneTwo + "Boss,2:5020/202\r\n" + entry("", 1),
     "2:5020/0.0 2:5020/1.0\n2:5020/0.0 2:5020/100.0\n2:5020/100.0 2:5020/101.0\n"
     "2:5020/100.0 2:5020/102.0\n2:5020/0.0 2:5020/200.0\n2:5020/200.0 2:5020/201.0\n"
     "2:5020/200.0 2:5020/202.0\n2:5020/202.0 2:5020/202.1\n"},
    {"RegionsOwnNetWithoutItsHosts", {"-n", "2:50"}, kZoneTwo, "2:50/0.0 2:50/7.0\n"},
    {"HubAlone",
     {"-a", "2:5020/200"},
     kZoneTwo,
     "2:5020/200.0 2:5020/201.0\n2:5020/200.0 2:5020/202.0\n"},
    {"NodeWithItsPoints",
     {"-a", "2:5020/101.0"},
     kZoneTwo + "Boss,2:5020/101\r\n" + entry("", 1) + "Boss,2:5020/102\r\n" + entry("", 1),
     "2:5020/101.0 2:5020/101.1\n"},
    {"SegmentWithoutZoneTakesTheChosenZone",
     {"-n", "2:5020"},
     entry("Host", 5020) + entry("", 1),
     "2:5020/0.0 2:5020/1.0\n"},
    {"WhatRealNodelistsHold",
     {},
     ";A FidoNet Nodelist for Friday\n;S comment\r\n" + std::string("zone,1,A,B,C,1,300\n") +
         "  HOST , 100 ,N,P,S,1,300, V32b, V42b ,XA\r\n;comment in between\r\n" +
         "pVT,1,N,P,S,-Unpublished-,300\n\r\n" + "\x1A",
     "1:1/0.0 1:100/0.0\n1:100/0.0 1:100/1.0\n"},
    {"EndOfFileMarkGluedToTheLastLine",
     {},
     entry("Zone", 1) + "Host,100,N,P,S,1,300,CM\x1A\r\n\r\n",
     "1:1/0.0 1:100/0.0\n"},
    {"LinesEndedByACrAlone",
     {},
     "Zone,1,A,B,C,1,300\rHost,100,A,B,C,1,300\r,1,A,B,C,1,300",
     "1:1/0.0 1:100/0.0\n1:100/0.0 1:100/1.0\n"},
    // The reader's first block ends between the CR and the LF of the comment line.
    {"CrLfAcrossTheEndOfABlock",
     {},
     ";" + std::string(65534, 'x') + "\r\n" + entry("Zone", 1) + entry("", 2),
     "1:1/0.0 1:1/2.0\n"},
    {"LineLongerThanABlock",
     {},
     entry("Zone", 1) + entry("", 2, std::string(200000, 'F')) + entry("", 3),
     "1:1/0.0 1:1/2.0\n1:1/0.0 1:1/3.0\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodelistHierarchy, ::testing::ValuesIn(kHierarchyCases),
                         [](const auto& info) { return info.param.name; });

TEST(NodelistHierarchyAcrossFiles, PointListInAFileOfItsOwnAndEachFileStartsAnew) {
  // The second file is a segment of net 5030 without a Zone line: it starts from the zone of
  // the chosen net, not from the zone the first file ended in.
  const NodelistRun run = runNodelist({"-n", "2:5030", "nodelist", "segment", "points"},
                                      {{"nodelist", kZoneTwo + entry("Zone", 3)},
                                       {"segment", entry("Host", 5030) + entry("", 300)},
                                       {"points", "Boss,2:5030/300\r\n" + entry("", 7)}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.links, "2:5030/0.0 2:5030/300.0\n2:5030/300.0 2:5030/300.7\n");
}

}  // namespace
}  // namespace uptree::testing
