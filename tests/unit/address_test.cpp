// The address value: display names, copies, equality, order and hash.

#include <gtest/gtest.h>

#include <compare>
#include <functional>
#include <string>

#include "address/address.h"

namespace uptree {
namespace {

// Here the address is a plain value of four signed numbers, and the info is handed to nameOf
// separately instead of being stored in it. The tests compare names as text, then hold the
// operators and the hash to one table of address pairs, so that equality, order and hash agree
// with each other. Order is decided by the first number that differs, zone before net, node and
// point.
struct NameCase {
  Address address;
  std::string info;
  std::string name;
};

TEST(Address, DisplayNames) {
  const NameCase cases[] = {
      {Address(), "", "0:0/0.0"},
      {defaultHeadAddress(), "", "9:9999/999.0"},
      {Address(2, 50, 7, 0), "abc", "2:50/7.0 abc"},
      {Address(-2, -50, -7, -1), "", "-2:-50/-7.-1"},
      {Address(INT32_MIN, INT32_MAX, 0, 1), "", "-2147483648:2147483647/0.1"},
      {Address(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN), "w",
       "-2147483648:-2147483648/-2147483648.-2147483648 w"},
      {Address(1, 1, 2, 0), std::string(91, 'w'), "1:1/2.0 " + std::string(91, 'w')},
      {Address(1, 1, 2, 0), std::string(300, 'w'), "1:1/2.0 " + std::string(300, 'w')},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(nameOf(c.address, c.info), c.name);
    // The bound must hold at the longest numbers too: four times INT32_MIN takes 44 characters,
    // the separators 3, the space and "w" 2, which makes 49.
    EXPECT_LE(c.name.size(), maxNameLength(c.info));
  }
}

TEST(Address, CopiesAreIndependent) {
  Address b(2, 50, 7, 0);
  Address a;
  a = b;
  b.node = 8;
  EXPECT_EQ(nameOf(a), "2:50/7.0");
  EXPECT_EQ(nameOf(b), "2:50/8.0");
}

struct OrderCase {
  Address a;
  Address b;
  bool equal;
  bool aGreater;
};

TEST(Address, EqualityOrderAndHash) {
  const OrderCase cases[] = {
      {Address(2, 50, 7, 0), Address(2, 50, 7, 0), true, false},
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
    SCOPED_TRACE(nameOf(c.a) + " vs " + nameOf(c.b));
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a > c.b, c.aGreater);
    // Exactly one of equal, a greater and b greater holds, so the reverse answer follows from the
    // two flags.
    EXPECT_EQ(c.b > c.a, !c.equal && !c.aGreater);
    // The operator <=> binds tighter than ==, so this compares the result of the three-way
    // comparison with 0.
    EXPECT_EQ(c.a <=> c.b == 0, c.equal);
    // Equal addresses must hash alike, or a hashed lookup would miss them. Unequal ones may
    // collide, so nothing is asked of them here.
    if (c.equal) {
      EXPECT_EQ(std::hash<Address>{}(c.a), std::hash<Address>{}(c.b));
    }
  }
}

// Every field takes part in the hash.
TEST(Address, HashTellsEveryFieldApart) {
  const Address base(2, 5020, 100, 1);
  // Each address differs from the base by one in a single field, so a hash that skipped that field
  // would give the same value as the base.
  const Address changed[] = {Address(3, 5020, 100, 1), Address(2, 5021, 100, 1),
                             Address(2, 5020, 101, 1), Address(2, 5020, 100, 2)};
  for (const Address& other : changed) EXPECT_NE(hashOf(other), hashOf(base)) << nameOf(other);
}

}  // namespace
}  // namespace uptree
