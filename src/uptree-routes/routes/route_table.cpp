#include "routes/route_table.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "io/prefetch.h"

namespace uptree::routes {

std::uint64_t RouteTable::hashOf(const Place& place) {
  return uptree::hashOf(place.node) ^ (std::uint64_t{place.area} + 1) * 0x9E3779B97F4A7C15ull;
}

std::uint64_t RouteTable::hashOf(const Key& key) {
  std::uint64_t h = hashOf(key.place) * 0xBF58476D1CE4E5B9ull + uptree::hashOf(key.next);
  h += static_cast<std::uint64_t>(key.loop);
  h ^= h >> 31;
  return h * 0x94D049BB133111EBull;
}

// Records come area by area, and a file holds few: the one before is asked first, then the
// first few by name, then the map.
std::uint32_t RouteTable::areaOf(std::string_view area) {
  if (!areaNames_.empty() && areaNames_[lastArea_] == area) return lastArea_;
  constexpr std::uint32_t kAskedByName = 16;
  for (std::uint32_t id = 0; id < areaNames_.size() && id < kAskedByName; ++id) {
    if (areaNames_[id] == area) {
      lastArea_ = id;
      return id;
    }
  }
  auto [at, added] = areaIds_.try_emplace(std::string(area), areaNames_.size());
  if (added) areaNames_.emplace_back(area);
  lastArea_ = at->second;
  return lastArea_;
}

std::uint32_t RouteTable::placeOf(const Place& place, std::uint64_t hash) {
  const auto next = static_cast<std::uint32_t>(places_.size());
  auto [index, added] = placeIndex_.findOrAdd(
      hash, next, [&](std::uint32_t at) { return places_[at] == place; },
      [&](std::uint32_t at) { return hashOf(places_[at]); });
  if (added) {
    places_.push_back(place);
    waysOfPlace_.push_back(0);
  }
  return index;
}

void RouteTable::count(const Step& step) {
  const auto next = static_cast<std::uint32_t>(routes_.size());
  auto [index, added] = routeIndex_.findOrAdd(
      step.hash, next, [&](std::uint32_t at) { return routes_[at].key == step.key; },
      [&](std::uint32_t at) { return hashOf(routes_[at].key); });
  if (added) {
    const std::uint32_t place = placeOf(step.key.place, step.placeHash);
    if (!step.key.loop) ++waysOfPlace_[place];
    routes_.push_back({step.key, place});
    numbers_.keep(routes_.back().first, step.number);
  }
  Route& route = routes_[index];
  ++route.records;
  numbers_.keep(route.last, step.number);
}

void RouteTable::addRecord(std::string_view area, std::string_view number,
                           std::span<const Address> path, const Address& head) {
  route_.assign(path.begin(), path.end());
  if (route_.back() != head) route_.push_back(head);
  const std::uint32_t id = areaOf(area);
  steps_.clear();
  if (!passesTwice(route_)) {
    for (std::size_t k = 0; k + 1 < route_.size(); ++k)
      steps_.push_back({{id, route_[k]}, false, route_[k + 1]});
  } else {
    addLoopsAndSteps(id);
  }
  const MessageNumbers::Word word = MessageNumbers::wordOf(number);
  for (const Key& step : steps_) pending_.push_back({step, word});
  if (pending_.size() >= kStepsAtOnce) countPending();
}

// Both cache lines a way may stand on.
void RouteTable::prefetchRoute(std::uint32_t index) const {
  const auto* route = reinterpret_cast<const char*>(&routes_[index]);
  prefetch(route);
  prefetch(route + sizeof(Route) - 1);
}

void RouteTable::countPending() {
  for (Step& step : pending_) {
    step.hash = hashOf(step.key);
    step.placeHash = hashOf(step.key.place);
    routeIndex_.prefetch(step.hash);
  }
  for (const Step& step : pending_) {
    const std::uint32_t likely = routeIndex_.likelyPlace(step.hash);
    if (likely == FlatIndex::kNone)
      placeIndex_.prefetch(step.placeHash);
    else
      prefetchRoute(likely);
  }
  for (const Step& step : pending_) count(step);
  pending_.clear();
}

// A short route is checked pair by pair, a long one in sorted order, kept for the loops.
bool RouteTable::passesTwice(const std::vector<Address>& route) {
  constexpr std::size_t kMostPairByPair = 16;
  if (route.size() <= kMostPairByPair) {
    for (std::size_t k = 1; k < route.size(); ++k)
      if (std::find(route.begin(), route.begin() + k, route[k]) != route.begin() + k) return true;
    return false;
  }
  sorted_.assign(route.begin(), route.end());
  std::sort(sorted_.begin(), sorted_.end());
  return std::adjacent_find(sorted_.begin(), sorted_.end()) != sorted_.end();
}

void RouteTable::addLoopsAndSteps(std::uint32_t area) {
  sorted_.assign(route_.begin(), route_.end());
  std::sort(sorted_.begin(), sorted_.end());
  for (auto at = sorted_.begin(); at != sorted_.end();) {
    const auto end = std::upper_bound(at, sorted_.end(), *at);
    if (end - at > 1) steps_.push_back({{area, *at}, true, Address()});
    at = end;
  }
  // A node written twice in a row is no step to another node; a step taken twice in one
  // route is counted once.
  const auto loops = static_cast<std::ptrdiff_t>(steps_.size());
  for (std::size_t k = 0; k + 1 < route_.size(); ++k)
    if (route_[k] != route_[k + 1]) steps_.push_back({{area, route_[k]}, false, route_[k + 1]});
  auto order = [](const Key& a, const Key& b) {
    return std::tie(a.place.node, a.next) < std::tie(b.place.node, b.next);
  };
  std::sort(steps_.begin() + loops, steps_.end(), order);
  steps_.erase(std::unique(steps_.begin() + loops, steps_.end()), steps_.end());
}

void RouteTable::writeRoute(OutputStream& out, const Route& route) const {
  std::string line = areaNames_[route.key.place.area];
  line += ' ';
  line += nameOf(route.key.place.node);
  line += ' ';
  line += route.key.loop ? std::string("loop") : nameOf(route.key.next);
  line += ' ';
  line += std::to_string(route.records);
  line += ' ';
  numbers_.append(line, route.first);
  line += ' ';
  numbers_.append(line, route.last);
  out.writeLine(line);
}

void RouteTable::write(OutputStream& out) const {
  // The areas' places in the order of their names, byte by byte.
  std::vector<std::uint32_t> byName(areaNames_.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](std::uint32_t a, std::uint32_t b) { return areaNames_[a] < areaNames_[b]; });
  std::vector<std::uint32_t> rankOfArea(areaNames_.size());
  for (std::uint32_t rank = 0; rank < byName.size(); ++rank) rankOfArea[byName[rank]] = rank;

  // Only the lines written are sorted: loops, and the ways of nodes that have more than one.
  struct Line {
    std::uint32_t area;
    Address node;
    std::uint64_t fewerRecords;
    bool loop;
    Address next;
    std::uint32_t route;
  };
  std::vector<Line> lines;
  for (std::uint32_t k = 0; k < routes_.size(); ++k) {
    const Route& route = routes_[k];
    if (!route.key.loop && waysOfPlace_[route.placeIndex] < 2) continue;
    lines.push_back({rankOfArea[route.key.place.area], route.key.place.node,
                     UINT64_MAX - route.records, route.key.loop, route.key.next, k});
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return std::tie(a.area, a.node, a.fewerRecords, a.loop, a.next) <
           std::tie(b.area, b.node, b.fewerRecords, b.loop, b.next);
  });
  for (const Line& line : lines) writeRoute(out, routes_[line.route]);
}

}  // namespace uptree::routes
