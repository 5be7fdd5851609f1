#include "address/address.h"

#include <charconv>

namespace uptree {

namespace {

char* writeNumber(char* out, std::int32_t value) {
  return std::to_chars(out, out + 11, value).ptr;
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
