#include "routes/route_table.h"

#include <algorithm>
#include <tuple>

namespace uptree::routes {

std::size_t RouteTable::KeyHash::operator()(const Key& key) const noexcept {
  std::uint64_t h = hashOf(key.node) * 0x9E3779B97F4A7C15ull ^ hashOf(key.next);
  h ^=
      (std::uint64_t{key.area} << 1 | static_cast<std::uint64_t>(key.loop)) * 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h ^ h >> 31);
}

// Records come area by area: the one before is asked first.
std::uint32_t RouteTable::areaOf(std::string_view area) {
  if (!areaNames_.empty() && areaNames_[lastArea_] == area) return lastArea_;
  auto [at, added] = areaIds_.try_emplace(std::string(area), areaNames_.size());
  if (added) areaNames_.emplace_back(area);
  lastArea_ = at->second;
  return lastArea_;
}

void RouteTable::count(const Key& key, std::string_view number) {
  Tally& tally = tallies_[key];
  if (tally.records++ == 0) tally.first = number;
  tally.last = number;
}

void RouteTable::addRecord(std::string_view area, std::string_view number,
                           const std::vector<Address>& path, const Address& head) {
  route_.assign(path.begin(), path.end());
  if (route_.back() != head) route_.push_back(head);
  const std::uint32_t id = areaOf(area);
  sorted_.assign(route_.begin(), route_.end());
  std::sort(sorted_.begin(), sorted_.end());
  if (std::adjacent_find(sorted_.begin(), sorted_.end()) != sorted_.end()) {
    countWithLoops(id, number);
    return;
  }
  for (std::size_t k = 0; k + 1 < route_.size(); ++k)
    count({id, false, route_[k], route_[k + 1]}, number);
}

void RouteTable::countWithLoops(std::uint32_t area, std::string_view number) {
  for (auto at = sorted_.begin(); at != sorted_.end();) {
    const auto end = std::upper_bound(at, sorted_.end(), *at);
    if (end - at > 1) count({area, true, *at, Address()}, number);
    at = end;
  }
  // A node written twice in a row is no step to another node.
  steps_.clear();
  for (std::size_t k = 0; k + 1 < route_.size(); ++k)
    if (route_[k] != route_[k + 1]) steps_.emplace_back(route_[k], route_[k + 1]);
  std::sort(steps_.begin(), steps_.end());
  steps_.erase(std::unique(steps_.begin(), steps_.end()), steps_.end());
  for (const auto& [node, next] : steps_) count({area, false, node, next}, number);
}

void RouteTable::writeEntry(OutputStream& out, const Entry& entry) const {
  const auto& [key, tally] = entry;
  std::string line = areaNames_[key.area];
  line += ' ';
  line += nameOf(key.node);
  line += ' ';
  line += key.loop ? std::string("loop") : nameOf(key.next);
  line += ' ';
  line += std::to_string(tally.records);
  line += ' ';
  line += tally.first;
  line += ' ';
  line += tally.last;
  out.writeLine(line);
}

void RouteTable::write(OutputStream& out) const {
  std::vector<const Entry*> entries;
  entries.reserve(tallies_.size());
  for (const Entry& entry : tallies_) entries.push_back(&entry);
  auto sameNode = [&](const Entry* a, const Entry* b) {
    return a->first.area == b->first.area && a->first.node == b->first.node;
  };
  std::sort(entries.begin(), entries.end(), [&](const Entry* a, const Entry* b) {
    const std::string& areaA = areaNames_[a->first.area];
    const std::string& areaB = areaNames_[b->first.area];
    return std::forward_as_tuple(areaA, a->first.node, b->second.records, a->first.loop,
                                 a->first.next) <
           std::forward_as_tuple(areaB, b->first.node, a->second.records, b->first.loop,
                                 b->first.next);
  });
  for (auto group = entries.begin(); group != entries.end();) {
    auto end =
        std::find_if(group, entries.end(), [&](const Entry* e) { return !sameNode(*group, e); });
    const auto ways = std::count_if(group, end, [](const Entry* e) { return !e->first.loop; });
    for (auto at = group; at != end; ++at)
      if ((*at)->first.loop || ways > 1) writeEntry(out, **at);
    group = end;
  }
}

}  // namespace uptree::routes
