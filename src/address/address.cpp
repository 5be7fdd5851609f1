#include "address/address.h"

#include <charconv>

namespace uptree {

namespace {

void appendNumber(std::string& out, std::int32_t value) {
  char digits[12];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

void appendName(std::string& out, const AddressKey& key, std::string_view info) {
  appendNumber(out, key.zone);
  out += ':';
  appendNumber(out, key.net);
  out += '/';
  appendNumber(out, key.node);
  out += '.';
  appendNumber(out, key.point);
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
