#pragma once

// The areas of a run, each named once and referred to by a number given in the order met.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace uptree::routes {

class AreaNames {
 public:
  std::uint32_t idOf(std::string_view area);
  const std::string& nameOf(std::uint32_t id) const { return names_[id]; }
  // Every area in the order of the names, byte by byte.
  std::vector<std::uint32_t> idsByName() const;

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::vector<std::string> names_;
  std::vector<std::uint64_t> prefixes_;
  static constexpr unsigned kRecentBits = 6;
  std::array<std::uint32_t, std::size_t{1} << kRecentBits> recent_{};
};

}  // namespace uptree::routes
