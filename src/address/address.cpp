/*
 * Turns the four numbers of an address into text, with the info text behind them where there is
 * one. Address::name goes through appendName to writeNumbers, which hands its output position from
 * one number to the next and adds no terminating zero.
 */
#include "address/address.h"

#include <array>
#include <cstring>
#include <iterator>

namespace uptree {

namespace {

// "00" to "99", so that a number is written two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

char* writeNumber(char* out, std::int32_t value) {
  auto magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    // Negated as unsigned, since -2147483648 has no positive counterpart in 32 signed bits; its
    // magnitude, 2147483648, fills all ten digits below.
    magnitude = 0u - magnitude;
  }
  char digits[10];
  char* first = std::end(digits);
  // Digits are laid down from the back: 12345 gives 45, then 23, and the 1 left over goes alone.
  while (magnitude >= 100) {
    first -= 2;
    std::memcpy(first, &kDigitPairs[2 * (magnitude % 100)], 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    first -= 2;
    std::memcpy(first, &kDigitPairs[2 * magnitude], 2);
  } else {
    *--first = static_cast<char>('0' + magnitude);
  }
  auto length = static_cast<std::size_t>(std::end(digits) - first);
  std::memcpy(out, first, length);
  return out + length;
}

}  // namespace

char* writeNumbers(char* out, const AddressKey& key) {
  out = writeNumber(out, key.zone);
  *out++ = ':';
  out = writeNumber(out, key.net);
  *out++ = '/';
  out = writeNumber(out, key.node);
  *out++ = '.';
  return writeNumber(out, key.point);
}

void appendName(std::string& out, const AddressKey& key, std::string_view info) {
  char numbers[kMaxNumbersLength];
  out.append(numbers, writeNumbers(numbers, key));
  if (!info.empty()) {
    out += ' ';
    out += info;
  }
}

std::string Address::name() const {
  std::string text;
  appendName(text, key(), info);
  return text;
}

}  // namespace uptree
