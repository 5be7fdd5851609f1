#include "routes/area_names.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace uptree::routes {

namespace {

// The first eight bytes of a name, zero-padded: names mostly differ there already, so a name
// is compared whole only where these agree.
std::uint64_t prefixOf(std::string_view name) {
  std::uint64_t prefix = 0;
  std::memcpy(&prefix, name.data(), std::min<std::size_t>(name.size(), sizeof prefix));
  return prefix;
}

}  // namespace

// A file holds few areas, its records in any order: the area last met with the same first
// bytes and length is asked first, then the map.
std::uint32_t AreaNames::idOf(std::string_view area) {
  const std::uint64_t prefix = prefixOf(area);
  std::uint32_t& recent =
      recent_[((prefix ^ area.size()) * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
  if (recent < names_.size() && prefixes_[recent] == prefix && names_[recent] == area)
    return recent;
  auto [at, added] = ids_.try_emplace(std::string(area), names_.size());
  if (added) {
    names_.emplace_back(area);
    prefixes_.push_back(prefix);
  }
  recent = at->second;
  return recent;
}

std::vector<std::uint32_t> AreaNames::idsByName() const {
  std::vector<std::uint32_t> byName(names_.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](std::uint32_t a, std::uint32_t b) { return names_[a] < names_[b]; });
  return byName;
}

}  // namespace uptree::routes
