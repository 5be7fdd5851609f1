#pragma once

// Node addresses: the 4D address value, its hash and its display name.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace uptree {

// zone:net/node.point, four signed numbers. Equal when all four are; ordered by zone, then
// net, node and point, each compared as a signed number.
struct Address {
  std::int32_t zone = 0;
  std::int32_t net = 0;
  std::int32_t node = 0;
  std::int32_t point = 0;

  constexpr Address() = default;
  constexpr Address(std::int32_t zone, std::int32_t net, std::int32_t node, std::int32_t point)
      : zone(zone), net(net), node(node), point(point) {}

  friend bool operator==(const Address&, const Address&) = default;
  friend auto operator<=>(const Address&, const Address&) = default;
};

// All four numbers mixed into 64 bits.
inline std::uint64_t hashOf(const Address& address) {
  auto word = [](std::int32_t high, std::int32_t low) {
    return (std::uint64_t{static_cast<std::uint32_t>(high)} << 32) |
           static_cast<std::uint32_t>(low);
  };
  std::uint64_t h =
      word(address.zone, address.net) * 0x9E3779B97F4A7C15ull + word(address.node, address.point);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return h;
}

// The address every run starts from in path mode and in the downlink slot of a link list.
constexpr Address defaultHeadAddress() {
  return Address(9, 9999, 999, 0);
}

// The longest text of the four numbers: each at most 11 characters, and three separators.
constexpr std::size_t kMaxNumbersLength = 47;

constexpr std::size_t maxNameLength(std::string_view info) {
  return kMaxNumbersLength + (info.empty() ? 0 : 1 + info.size());
}

// The display name: zone:net/node.point, each number in signed decimal, then one blank and
// the info text when there is one. Writes it into `out`, which has room for
// maxNameLength(info) bytes, and returns the end of what it wrote. Every place that prints an
// address goes through this one formatter.
char* writeName(char* out, const Address& address, std::string_view info = {});

std::string nameOf(const Address& address, std::string_view info = {});

}  // namespace uptree

template <>
struct std::hash<uptree::Address> {
  std::size_t operator()(const uptree::Address& address) const noexcept {
    return static_cast<std::size_t>(uptree::hashOf(address));
  }
};
