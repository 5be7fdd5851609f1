#pragma once

// Node addresses: the 4D address record, its display name and order, and the reader of
// address text that takes omitted leading parts from the address read before.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace uptree {

class ByteStream;

// The four numbers of an address; what the tree indexes, orders and stores.
struct AddressKey {
  std::int32_t zone = 0;
  std::int32_t net = 0;
  std::int32_t node = 0;
  std::int32_t point = 0;

  friend bool operator==(const AddressKey&, const AddressKey&) = default;
  // Lexicographic on zone, net, node, point, each compared as a signed number.
  friend auto operator<=>(const AddressKey&, const AddressKey&) = default;
};

// The longest text of the four numbers: each at most 11 characters, and three separators.
constexpr std::size_t kMaxNumbersLength = 47;

// Writes zone:net/node.point, each number in signed decimal, into `out`, which has room for
// kMaxNumbersLength bytes; returns the end of what it wrote.
char* writeNumbers(char* out, const AddressKey& key);

// Appends the display name: zone:net/node.point, then one blank and the info text when there
// is one. Every place that prints an address goes through these two.
void appendName(std::string& out, const AddressKey& key, std::string_view info);

// One node address with its optional free text.
struct Address {
  std::int32_t zone = 0;
  std::int32_t net = 0;
  std::int32_t node = 0;
  std::int32_t point = 0;
  std::string info;

  Address() = default;
  Address(std::int32_t zone, std::int32_t net, std::int32_t node, std::int32_t point)
      : zone(zone), net(net), node(node), point(point) {}
  explicit Address(const AddressKey& key) : Address(key.zone, key.net, key.node, key.point) {}

  AddressKey key() const { return {zone, net, node, point}; }
  std::string name() const;

  std::int32_t setZone(std::int32_t value) { return zone = value; }
  std::int32_t setNet(std::int32_t value) { return net = value; }
  std::int32_t setNode(std::int32_t value) { return node = value; }
  std::int32_t setPoint(std::int32_t value) { return point = value; }
  void setInfo(std::string_view text) { info = text; }
};

// Equality on the four numbers alone; the info text takes no part.
inline bool equals(const Address& a, const Address& b) {
  return a.key() == b.key();
}
// True when a comes after b in address order.
inline bool isGreater(const Address& a, const Address& b) {
  return a.key() > b.key();
}

// The address every run starts from in path mode and in the downlink slot of a link list.
inline Address defaultHeadAddress() {
  return Address(9, 9999, 999, 0);
}

// Reads one address from `in` into `target`. Parts the text leaves out come from `current`,
// a point left out is 0, and a field whose number cannot be read keeps its value. Returns
// `complete`: true when the first character and every number of the address were read; the
// look-ahead for a "." behind the node number may still have met the end of the input and
// left the stream failed. Where no address begins at all, target is left as it was.
bool readAddress(Address& target, ByteStream& in, const Address& current);

// Reads an address from a command-line text; whatever follows it is ignored and failures are
// not reported.
void parseAddressString(Address& target, std::string_view text, const Address& current);

}  // namespace uptree
