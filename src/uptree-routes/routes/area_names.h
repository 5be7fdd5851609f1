#pragma once

// The areas of a run, each named once and referred to by a number given in the order met.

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
  // The place of every area's name in the order of the names, byte by byte.
  std::vector<std::uint32_t> ranksByName() const;

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::vector<std::string> names_;
  std::vector<std::uint64_t> prefixes_;
  std::uint32_t last_ = 0;
};

}  // namespace uptree::routes
