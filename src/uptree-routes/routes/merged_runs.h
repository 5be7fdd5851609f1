#pragma once

// Two runs sorted in one order, read as the one run their merge is without moving them: the
// merge split after any count of its first elements, and a part visited in order. Of two
// elements in neither order the one of the first run comes first.

#include <cstddef>
#include <span>

namespace uptree::routes {

// How many of the first `count` elements of the merge of `a` and `b` are of `a`.
template <typename T, typename Before>
std::size_t takenFromFirst(std::span<const T> a, std::span<const T> b, std::size_t count,
                           const Before& before) {
  // Too few of `a` are taken while the next of `a` comes before the last of `b` taken.
  std::size_t low = count > b.size() ? count - b.size() : 0;
  std::size_t high = count < a.size() ? count : a.size();
  while (low < high) {
    const std::size_t fromA = low + (high - low) / 2;
    if (!before(b[count - fromA - 1], a[fromA]))
      low = fromA + 1;
    else
      high = fromA;
  }
  return low;
}

// Calls `visit` for every element of the merge of `a` and `b`, in order.
template <typename T, typename Before, typename Visit>
void visitMerged(std::span<const T> a, std::span<const T> b, const Before& before,
                 const Visit& visit) {
  std::size_t atA = 0;
  std::size_t atB = 0;
  while (atA < a.size() && atB < b.size()) visit(before(b[atB], a[atA]) ? b[atB++] : a[atA++]);
  for (; atA < a.size(); ++atA) visit(a[atA]);
  for (; atB < b.size(); ++atB) visit(b[atB]);
}

}  // namespace uptree::routes
