#pragma once

// Fields of the mail formats: little-endian integers at an offset of a byte buffer, read the
// same way on every platform. The caller has checked that the field lies inside the buffer.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace uptree::mail {

inline std::uint16_t readU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

inline std::uint32_t readU32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(readU16(bytes, at)) |
         static_cast<std::uint32_t>(readU16(bytes, at + 2)) << 16;
}

}  // namespace uptree::mail
