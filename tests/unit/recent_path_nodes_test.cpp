#include "input/recent_path_nodes.h"

#include <gtest/gtest.h>

namespace uptree {
namespace {

const Address kRoot(2, 5020, 1, 0);

TEST(RecentPathNodes, HoldsTheRootAndWhatWasRememberedOnly) {
  RecentPathNodes recent(kRoot);
  const Address hub(2, 5020, 100, 0);
  EXPECT_TRUE(recent.holds(kRoot));
  EXPECT_FALSE(recent.holds(hub));
  recent.remember(hub);
  EXPECT_TRUE(recent.holds(hub));
  // Addresses that differ in one field only are others.
  for (const Address& near : {Address(1, 5020, 100, 0), Address(2, 5021, 100, 0),
                              Address(2, 5020, 101, 0), Address(2, 5020, 100, 1)})
    EXPECT_FALSE(recent.holds(near));
}

// Many addresses share few slots: the table forgets, but never holds what it was not given.
TEST(RecentPathNodes, ForgetsButNeverInvents) {
  RecentPathNodes recent(kRoot);
  for (std::int32_t node = 0; node < 20000; ++node) recent.remember(Address(2, 5020, node, 0));
  EXPECT_TRUE(recent.holds(Address(2, 5020, 19999, 0)));
  int held = 0;
  for (std::int32_t node = 0; node < 20000; ++node) {
    held += recent.holds(Address(2, 5020, node, 0)) ? 1 : 0;
    EXPECT_FALSE(recent.holds(Address(2, 5021, node, 0)));
    EXPECT_FALSE(recent.holds(Address(3, 5020, node, 0)));
  }
  EXPECT_LT(held, 20000);
}

}  // namespace
}  // namespace uptree
