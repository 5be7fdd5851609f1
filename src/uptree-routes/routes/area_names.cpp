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

// Records come area by area, and a file holds few: the one before is asked first, then the
// first few by name, then the map.
std::uint32_t AreaNames::idOf(std::string_view area) {
  const std::uint64_t prefix = prefixOf(area);
  if (!names_.empty() && prefixes_[last_] == prefix && names_[last_] == area) return last_;
  constexpr std::uint32_t kAskedByName = 16;
  for (std::uint32_t id = 0; id < names_.size() && id < kAskedByName; ++id) {
    if (prefixes_[id] == prefix && names_[id] == area) {
      last_ = id;
      return id;
    }
  }
  auto [at, added] = ids_.try_emplace(std::string(area), names_.size());
  if (added) {
    names_.emplace_back(area);
    prefixes_.push_back(prefix);
  }
  last_ = at->second;
  return last_;
}

std::vector<std::uint32_t> AreaNames::ranksByName() const {
  std::vector<std::uint32_t> byName(names_.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](std::uint32_t a, std::uint32_t b) { return names_[a] < names_[b]; });
  std::vector<std::uint32_t> ranks(names_.size());
  for (std::uint32_t rank = 0; rank < byName.size(); ++rank) ranks[byName[rank]] = rank;
  return ranks;
}

}  // namespace uptree::routes
