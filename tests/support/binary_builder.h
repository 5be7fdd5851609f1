#pragma once

// Bytes of a binary test file, built field by field: little-endian integers, texts with their
// NUL or zero-padded to a fixed width, and later changes at an offset (sizes and offsets
// known only once what follows them is built).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace uptree::testing {

class BinaryBuilder {
 public:
  BinaryBuilder& u8(std::uint8_t value) {
    bytes_ += static_cast<char>(value);
    return *this;
  }
  BinaryBuilder& u16(std::uint16_t value) { return u8(value & 0xFF).u8(value >> 8); }
  BinaryBuilder& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
  BinaryBuilder& raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }
  // The text and its terminating NUL.
  BinaryBuilder& cText(std::string_view text) { return raw(text).u8(0); }
  // The text cut or padded with NULs to `width` bytes.
  BinaryBuilder& fixed(std::string_view text, std::size_t width) {
    bytes_ += text.substr(0, width);
    if (text.size() < width) bytes_.append(width - text.size(), '\0');
    return *this;
  }
  BinaryBuilder& zeros(std::size_t count) {
    bytes_.append(count, '\0');
    return *this;
  }

  void patchU16(std::size_t at, std::uint16_t value) {
    bytes_[at] = static_cast<char>(value & 0xFF);
    bytes_[at + 1] = static_cast<char>(value >> 8);
  }
  void patchU32(std::size_t at, std::uint32_t value) {
    patchU16(at, value & 0xFFFF);
    patchU16(at + 2, value >> 16);
  }

  std::size_t size() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The first `size` bytes of `bytes`: a file cut off there.
inline BinaryBuilder prefixOf(const BinaryBuilder& bytes, std::size_t size) {
  BinaryBuilder prefix;
  prefix.raw(std::string_view(bytes.bytes()).substr(0, size));
  return prefix;
}

}  // namespace uptree::testing
