#include "routes/merged_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace uptree::routes {
namespace {

// Pairs ordered by their first number only: the second tells which run an element came from,
// so that a merge that takes the second run's element first on a tie shows.
using Element = std::pair<int, int>;
bool before(const Element& a, const Element& b) {
  return a.first < b.first;
}

std::vector<Element> run(std::vector<int> keys, int which) {
  std::vector<Element> elements;
  for (const int key : keys) elements.push_back({key, which});
  return elements;
}

std::vector<Element> merged(std::span<const Element> a, std::span<const Element> b) {
  std::vector<Element> out;
  visitMerged(a, b, before, [&](const Element& element) { out.push_back(element); });
  return out;
}

struct Runs {
  const char* name;
  std::vector<int> a;
  std::vector<int> b;
};

// Every split of each pair of runs gives the merge's first elements and then the rest, and the
// two parts written one after the other are std::merge's order, ties from the first run first.
TEST(MergedRuns, EverySplitGivesTheMergeInTwoParts) {
  const Runs table[] = {
      {"both empty", {}, {}},
      {"first empty", {}, {1, 2, 3}},
      {"second empty", {1, 2, 3}, {}},
      {"interleaved", {1, 3, 5, 7}, {2, 4, 6, 8, 10}},
      {"first wholly before", {1, 2}, {3, 4, 5}},
      {"second wholly before", {6, 7, 8}, {1, 2}},
      {"ties across the runs", {1, 2, 2, 2, 5}, {2, 2, 3, 5, 5}},
      {"all equal", {4, 4, 4}, {4, 4, 4, 4}},
  };
  for (const Runs& runs : table) {
    SCOPED_TRACE(runs.name);
    const std::vector<Element> a = run(runs.a, 0);
    const std::vector<Element> b = run(runs.b, 1);
    std::vector<Element> whole;
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(whole), before);
    ASSERT_EQ(merged(a, b), whole);
    for (std::size_t count = 0; count <= whole.size(); ++count) {
      SCOPED_TRACE(count);
      const std::size_t fromA = takenFromFirst<Element>(a, b, count, before);
      ASSERT_LE(fromA, a.size());
      ASSERT_LE(count - fromA, b.size());
      const std::span<const Element> sa(a);
      const std::span<const Element> sb(b);
      std::vector<Element> parts = merged(sa.first(fromA), sb.first(count - fromA));
      EXPECT_EQ(parts, std::vector<Element>(whole.begin(), whole.begin() + count));
      const std::vector<Element> rest = merged(sa.subspan(fromA), sb.subspan(count - fromA));
      parts.insert(parts.end(), rest.begin(), rest.end());
      EXPECT_EQ(parts, whole);
    }
  }
}

}  // namespace
}  // namespace uptree::routes
