#include "address/address.h"

#include <algorithm>
#include <array>
#include <cstring>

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

std::size_t digitCount(std::uint32_t magnitude) {
  std::size_t count = 1;
  for (; magnitude >= 100; magnitude /= 100) count += 2;
  return count + (magnitude >= 10 ? 1 : 0);
}

// The digits go straight to their places, from the last one back: a copy of a run of
// unknown length would cost a call for every number.
char* writeNumber(char* out, std::int32_t value) {
  auto magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  char* const end = out + digitCount(magnitude);
  char* first = end;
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
  return end;
}

}  // namespace

char* writeName(char* out, const Address& address, std::string_view info) {
  out = writeNumber(out, address.zone);
  *out++ = ':';
  out = writeNumber(out, address.net);
  *out++ = '/';
  out = writeNumber(out, address.node);
  *out++ = '.';
  out = writeNumber(out, address.point);
  if (info.empty()) return out;
  *out++ = ' ';
  return std::copy(info.begin(), info.end(), out);
}

std::string nameOf(const Address& address, std::string_view info) {
  std::string name(maxNameLength(info), '\0');
  name.resize(static_cast<std::size_t>(writeName(name.data(), address, info) - name.data()));
  return name;
}

}  // namespace uptree
