#pragma once

// The last nodes of the route that each of the first areas took last. Records of one area
// mostly reach the head by the same uplinks as the record of the area before them: those
// nodes are found once, and a later record names only how many it shares. The reading side
// keeps the keys, the counting side the places, each for the same records in the same order,
// so both agree on what a record shares.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace uptree::routes {

template <typename Node>
class RouteTails {
 public:
  // How many of the last nodes of `route`, of `area`, end the area's route before.
  std::size_t sharedBy(std::uint32_t area, std::span<const Node> route) const {
    if (area >= tails_.size()) return 0;
    const Tail& tail = tails_[area];
    std::size_t shared = 0;
    while (shared < tail.size && shared < route.size() &&
           route[route.size() - 1 - shared] == tail.nodes[kLast - 1 - shared])
      ++shared;
    return shared;
  }
  // The last `shared` nodes of the area's route before; none for an area not kept.
  std::span<const Node> lastOf(std::uint32_t area, std::size_t shared) const {
    if (shared == 0) return {};
    return std::span<const Node>(tails_[area].nodes).last(shared);
  }
  void keep(std::uint32_t area, std::span<const Node> route) {
    if (area >= kAreas) return;
    if (area >= tails_.size()) tails_.resize(area + 1);
    Tail& tail = tails_[area];
    tail.size = std::min(route.size(), kLast);
    std::copy(route.end() - static_cast<std::ptrdiff_t>(tail.size), route.end(),
              tail.nodes.end() - static_cast<std::ptrdiff_t>(tail.size));
  }

 private:
  static constexpr std::size_t kAreas = 64;
  static constexpr std::size_t kLast = 8;
  // The route's last nodes end the array.
  struct Tail {
    std::array<Node, kLast> nodes{};
    std::size_t size = 0;
  };
  std::vector<Tail> tails_;
};

}  // namespace uptree::routes
