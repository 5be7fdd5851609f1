#pragma once

// The nodes of a run, each named by 64 bits: an address whose four numbers fit in 16 bits each
// (the zone below 65535), as nearly every FidoNet address does, packed in order of its
// numbers; any other by its place among the run's wide addresses, behind a zone field of
// 65535. Equal keys name equal addresses; the order of packed keys is the order of addresses.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "address/address.h"

namespace uptree::routes {

class NodeKeys {
 public:
  std::uint64_t keyOf(const Address& address) {
    if (fitsPacked(address)) return pack(address);
    return kWide | wideKeyOf(address);
  }
  Address addressOf(std::uint64_t key) const {
    if (isWide(key)) return wide_[key & ~kWide];
    return {field(key, 3), field(key, 2), field(key, 1), field(key, 0)};
  }
  // Whether the address of `a` comes before that of `b`.
  bool before(std::uint64_t a, std::uint64_t b) const {
    if (!isWide(a) && !isWide(b)) return a < b;
    return addressOf(a) < addressOf(b);
  }

 private:
  static constexpr std::uint64_t kWide = std::uint64_t{0xFFFF} << 48;

  static bool isWide(std::uint64_t key) { return (key & kWide) == kWide; }
  static bool fitsPacked(const Address& a) {
    auto fits = [](std::int32_t n, std::int32_t limit) { return n >= 0 && n < limit; };
    return fits(a.zone, 0xFFFF) && fits(a.net, 0x10000) && fits(a.node, 0x10000) &&
           fits(a.point, 0x10000);
  }
  static std::uint64_t pack(const Address& a) {
    auto at = [](std::int32_t n, int field) {
      return std::uint64_t{static_cast<std::uint16_t>(n)} << (16 * field);
    };
    return at(a.zone, 3) | at(a.net, 2) | at(a.node, 1) | at(a.point, 0);
  }
  static std::int32_t field(std::uint64_t key, int field) {
    return static_cast<std::int32_t>((key >> (16 * field)) & 0xFFFF);
  }
  std::uint64_t wideKeyOf(const Address& address);

  struct AddressHash {
    std::size_t operator()(const Address& a) const { return hashOf(a); }
  };
  std::unordered_map<Address, std::uint64_t, AddressHash> wideKeys_;
  std::vector<Address> wide_;
};

}  // namespace uptree::routes
