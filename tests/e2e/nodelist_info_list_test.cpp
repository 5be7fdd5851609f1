// The info list uptree-nodelist writes with -i: each entry's internet host from its flags, or
// the field -w chooses; entries without a word are left out.

#include <gtest/gtest.h>

#include <ostream>

#include "support/nodelist_run.h"

namespace uptree::testing {
namespace {

// Checks which word of an entry reaches the info list, first from its flags and then from the
// field given to -w, and last which entries are listed when one node is chosen. The first two are
// tables, each with its own fixture and test body. The flags of a row go into a single node under
// a zone that has none, so that list holds one line at most. Nothing may appear on standard error
// in these runs: an entry without a word is no error.
struct HostCase {
  std::string name;
  std::string flags;
  std::string host;  // empty: the entry is not in the info list
};

// Names the row in the list of tests.
void PrintTo(const HostCase& row, std::ostream* out) {
  *out << row.name;
}

class NodelistInternetHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(NodelistInternetHost, IsTheWordOfTheEntry) {
  const HostCase& row = GetParam();
  // With empty flags the entry still ends in a comma, so the NoFlags row tests an empty flag
  // field.
  const std::string nodelist =
      "Zone,1,A,B,C,1,300\r\n,7,Sys,Place,Sysop,-Unpublished-,300," + row.flags + "\r\n";
  const NodelistRun run = runNodelist({"-i", "info", "nodelist"}, {{"nodelist", nodelist}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // The node keeps its link whether or not it has a host.
  EXPECT_EQ(run.links, "1:1/0.0 1:1/7.0\n");
  EXPECT_EQ(run.info, row.host.empty() ? "" : "1:1/7.0 " + row.host + "\n");
}

const HostCase kHostCases[] = {
    {"InaOnly", "CM,INA:bbs.example.org", "bbs.example.org"},
    {"IbnWithHostAndPort", "IBN:bbs.example.org:24554", "bbs.example.org"},
    {"IbnWithPortOnly", "IBN:24555", ""},
    {"BareIbn", "CM,IBN,XA", ""},
    {"InaWinsOverAnEarlierIbn", "IBN:other.example:24554,INA:bbs.example.org", "bbs.example.org"},
    {"FirstConnectionFlagWithAHost", "IBN,IFC:24554,ITN:telnet.example,IBN:binkp.example",
     "telnet.example"},
    {"EachConnectionFlag", "IVM:vmodem.example", "vmodem.example"},
    {"IftWithHost", "IFT:ftp.example:21", "ftp.example"},
    {"BracketedIpv6WithPort", "IBN:[2001:db8::1]:24554", "[2001:db8::1]"},
    {"StraySpacesAndLowerCase", " V32b, V42b , ibn : 24554 ,  ina:bbs.example.org ",
     "bbs.example.org"},
    {"EmptyIna", "INA:,IBN:binkp.example", "binkp.example"},
    {"NoFlags", "", ""},
    {"OtherFlagsOnly", "CM,XA,V34,U,ENC", ""},
    {"HostWithPunctuation", "INA:f1.n5020.z2.binkp.net", "f1.n5020.z2.binkp.net"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodelistInternetHost, ::testing::ValuesIn(kHostCases),
                         [](const auto& info) { return info.param.name; });

// Node 3 has no flags, so it is missing from the host list but present for the other three fields.
// Its place "-" is a word like any other and is written.
const std::string kTwoNodes =
    "Zone,1,Zone_One,Here,Z_C,1,300,INA:z1.example\r\n"
    ",2,Two_BBS,Moscow,Ivan_Petrov,7-1,300,INA:two.example\r\n"
    "Pvt,3,Three,-,Anna,-Unpublished-,300\r\n";

struct FieldCase {
  // Serves both as the argument of -w and as the test's name.
  std::string field;
  std::string info;
};

// Names the row in the list of tests.
void PrintTo(const FieldCase& row, std::ostream* out) {
  *out << row.field;
}

class NodelistChosenWord : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NodelistChosenWord, IsTheFieldNamed) {
  const NodelistRun run =
      runNodelist({"-w", GetParam().field, "-i", "info", "nodelist"}, {{"nodelist", kTwoNodes}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.info, GetParam().info);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NodelistChosenWord,
    ::testing::Values(FieldCase{"host", "1:1/0.0 z1.example\n1:1/2.0 two.example\n"},
                      FieldCase{"system", "1:1/0.0 Zone_One\n1:1/2.0 Two_BBS\n1:1/3.0 Three\n"},
                      FieldCase{"place", "1:1/0.0 Here\n1:1/2.0 Moscow\n1:1/3.0 -\n"},
                      FieldCase{"sysop", "1:1/0.0 Z_C\n1:1/2.0 Ivan_Petrov\n1:1/3.0 Anna\n"}),
    [](const auto& info) { return info.param.field; });

TEST(NodelistInfoList, HoldsOnlyThePartsEntriesWithTheRootFirst) {
  // The entry after the Boss line is point 1 of 1:1/2. The zone's node and node 3 lie outside the
  // chosen part, so z1.example must not appear, while the root 1:1/2.0 is listed although no link
  // leads to it.
  const NodelistRun run =
      runNodelist({"-a", "1:1/2", "-i", "info", "nodelist"},
                  {{"nodelist", kTwoNodes + "Boss,1:1/2\r\n,1,P,P,P,-,300,INA:point.example\r\n"}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.links, "1:1/2.0 1:1/2.1\n");
  EXPECT_EQ(run.info, "1:1/2.0 two.example\n1:1/2.1 point.example\n");
}

}  // namespace
}  // namespace uptree::testing
