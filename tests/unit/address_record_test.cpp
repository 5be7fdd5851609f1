// The address record: display names, the setters, equality and the order of child lists.

#include <gtest/gtest.h>

#include "address/address.h"

namespace uptree {
namespace {

// Address records are built by value and checked through the text of name(), which joins four
// signed numbers as in 2:50/7.0 and adds a space and the info when the info is not empty. Setters
// act on the record in place, so a name read after a setter shows the new value. Tables of cases
// drive the name test and the order test.
struct NameCase {
  Address address;
  std::string info;
  std::string name;
};

TEST(AddressRecord, DisplayNames) {
  const NameCase cases[] = {
      {Address(), "", "0:0/0.0"},
      {defaultHeadAddress(), "", "9:9999/999.0"},
      {Address(2, 50, 7, 0), "abc", "2:50/7.0 abc"},
      {Address(-2, -50, -7, -1), "", "-2:-50/-7.-1"},
      {Address(INT32_MIN, INT32_MAX, 0, 1), "", "-2147483648:2147483647/0.1"},
      {Address(1, 1, 2, 0), std::string(91, 'w'), "1:1/2.0 " + std::string(91, 'w')},
      {Address(1, 1, 2, 0), std::string(300, 'w'), "1:1/2.0 " + std::string(300, 'w')},
  };
  for (const NameCase& c : cases) {
    // The cases are const, so the info is set on a copy.
    Address address = c.address;
    address.setInfo(c.info);
    EXPECT_EQ(address.name(), c.name);
  }
}

TEST(AddressRecord, SettersReturnTheValueAndRenameTheAddress) {
  Address address(2, 50, 1, 0);
  EXPECT_EQ(address.setNode(7), 7);
  EXPECT_EQ(address.name(), "2:50/7.0");
  address.setInfo("abc");
  EXPECT_EQ(address.name(), "2:50/7.0 abc");
  address.setInfo("");
  EXPECT_EQ(address.name(), "2:50/7.0");
  // The setters return -3, 4 and 5, which sum to 6. They set different fields, so the order in
  // which the operands are evaluated does not matter. The node stays 7 from above.
  EXPECT_EQ(address.setZone(-3) + address.setNet(4) + address.setPoint(5), 6);
  EXPECT_EQ(address.name(), "-3:4/7.5");
}

TEST(AddressRecord, CopiesAreIndependent) {
  Address b(2, 50, 7, 0);
  b.setInfo("abc");
  Address a;
  a = b;
  // The source is changed after the assignment, in a number and in the text, so that anything
  // still shared with the copy would show.
  b.setNode(8);
  b.setInfo("xyz");
  EXPECT_EQ(a.name(), "2:50/7.0 abc");
  EXPECT_EQ(a.info, "abc");
}

struct OrderCase {
  Address a;
  Address b;
  bool equal;
  bool aGreater;
};

TEST(AddressRecord, EqualityAndOrder) {
  Address withInfo(2, 50, 7, 0);
  // The first case compares this record with a plain 2:50/7.0: the info counts neither for
  // equality nor for order.
  withInfo.setInfo("abc");
  const OrderCase cases[] = {
      {withInfo, Address(2, 50, 7, 0), true, false},
      {Address(2, 50, 7, 0), Address(2, 50, 7, 1), false, false},
      {Address(2, 50, 7, 1), Address(2, 50, 7, 0), false, true},
      {Address(1, 999, 999, 9), Address(2, 0, 0, 0), false, false},
      {Address(2, 1, 1, 0), Address(1, 999, 999, 0), false, true},
      {Address(2, 50, 2, 0), Address(2, 50, 1, 5), false, true},
      {Address(1, 0, 1, 0), Address(1, -1, 5, 0), false, true},
      {Address(-1, 0, 0, 0), Address(0, 0, 0, 0), false, false},
      {Address(3, 3, 3, 3), Address(3, 3, 3, 3), true, false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.a.name() + " vs " + c.b.name());
    EXPECT_EQ(equals(c.a, c.b), c.equal);
    EXPECT_EQ(equals(c.b, c.a), c.equal);
    EXPECT_EQ(isGreater(c.a, c.b), c.aGreater);
    // The table gives one direction only. When both flags are false, as for 2:50/7.0 against
    // 2:50/7.1, b must be the greater one.
    EXPECT_EQ(isGreater(c.b, c.a), !c.equal && !c.aGreater);
  }
}

}  // namespace
}  // namespace uptree
