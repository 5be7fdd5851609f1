/*
 * Counts which node follows which on the routes of each area, and prints the nodes with several
 * ways or with loops. Batches arrive already hashed; count cuts them into groups, turns their
 * nodes into places, completes each route with the tail of an earlier one, and hands its steps to
 * countWay. A node's first way lies in its place and the others in moreWays_, so that array alone
 * tells write what to print. Batches must be counted in the order they were filled, since shared
 * tails refer back, and write comes last because it gives up the indexes and the arrays.
 */
#include "routes/route_table.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "io/prefetch.h"
#include "routes/merged_runs.h"
#include "threads/in_two_parts.h"

namespace uptree::routes {

std::uint64_t placeHashOf(std::uint32_t area, std::uint64_t node) {
  // One is added to the area so that area 0 changes the node's bits too; widening it first keeps
  // the largest area from wrapping to 0.
  std::uint64_t h = node ^ (std::uint64_t{area} + 1) * 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

// Only the nodes in front of the shared tail are stored, so `shared` must not exceed the route's
// length. A route of 5 nodes sharing 3 adds 2; if `nodes` held 10 before, the record's end is 12.
void RouteBatch::add(std::uint32_t area, std::string_view number,
                     std::span<const std::uint64_t> route, std::size_t shared) {
  for (const std::uint64_t node : route.first(route.size() - shared)) {
    nodes.push_back(node);
    hashes.push_back(placeHashOf(area, node));
  }
  records.push_back(
      {area, static_cast<std::uint32_t>(shared), MessageNumbers::wordOf(number), nodes.size()});
}

void RouteBatch::clear() {
  nodes.clear();
  hashes.clear();
  records.clear();
}

// The place fills the high half and the next one the low half, so 3 -> 7 and 7 -> 3 differ. Each
// step after that can be undone, so different pairs never share a hash.
std::uint64_t RouteTable::wayHashOf(std::uint32_t place, std::uint32_t next) {
  std::uint64_t h = ((std::uint64_t{place} << 32) | next) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  return h * 0x94D049BB133111EBull;
}

// `likely` is the place the index named for `hash` when the node started loading: mostly the
// node's own, found then without a second search.
std::uint32_t RouteTable::placeOf(std::uint32_t area, std::uint64_t node, std::uint64_t hash,
                                  std::uint32_t likely) {
  // The hint may be kNone, which is no index, or the place of another node, so both node and area
  // are compared before it is believed.
  if (likely != FlatIndex::kNone && places_[likely].node == node && places_[likely].area == area)
    return likely;
  const auto next = static_cast<std::uint32_t>(places_.size());
  // The index is offered the place the node would get: with 7 places, a new node becomes place 7.
  // The entry must be appended before the next search, which may read it to compare.
  auto [index, added] = placeIndex_.findOrAdd(hash, next, [&](std::uint32_t at) {
    return places_[at].node == node && places_[at].area == area;
  });
  if (added) places_.push_back({node, area, kNoPlace, {}});
  return index;
}

void RouteTable::keep(Count& count, const MessageNumbers::Word& number) {
  // The first number is set by the first record alone, the last by every record, so a way taken
  // once has the same word as both.
  if (count.records++ == 0) numbers_.keep(count.first, number);
  numbers_.keep(count.last, number);
}

void RouteTable::countWay(std::uint32_t place, std::uint32_t next,
                          const MessageNumbers::Word& number) {
  Place& from = places_[place];
  if (from.next == next) return keep(from.count, number);
  // A loop never becomes the first way, because write looks up the node behind a first way and
  // kLoop is no place. A node that has only looped so far keeps kNoPlace here until a real step
  // leaves it.
  if (from.next == kNoPlace && next != kLoop) {
    from.next = next;
    return keep(from.count, number);
  }
  const auto added = static_cast<std::uint32_t>(moreWays_.size());
  // Here too the offered index is the one the way gets if it is new, so the append must follow at
  // once.
  auto [index, isNew] = wayIndex_.findOrAdd(wayHashOf(place, next), added, [&](std::uint32_t at) {
    return moreWays_[at].place == place && moreWays_[at].next == next;
  });
  if (isNew) moreWays_.push_back({place, next, {}});
  keep(moreWays_[index].count, number);
}

void RouteTable::prefetchPlace(std::uint32_t place) const {
  prefetch(&places_[place]);
}

void RouteTable::count(const RouteBatch& batch) {
  // A group takes at least one record, however long, then more while their own nodes stay within
  // kNodesAtOnce. Records of 200, 50 and 10 nodes make a group of 250 and leave the third for the
  // next, as 260 is too many.
  for (std::size_t first = 0, end = 0; first < batch.records.size(); first = end) {
    const std::size_t firstNode = batch.firstNodeOf(first);
    end = first + 1;
    while (end < batch.records.size() && batch.records[end].end - firstNode <= kNodesAtOnce) ++end;
    countRecords(batch, first, end);
  }
}

// Records [first, end) of `batch`, whose nodes the table loads together.
void RouteTable::countRecords(const RouteBatch& batch, std::size_t first, std::size_t end) {
  const std::size_t begin = batch.firstNodeOf(first);
  const std::span<const std::uint64_t> hashes(batch.hashes.data() + begin,
                                              batch.records[end - 1].end - begin);
  // All slots are requested before the first is read below; reading each right after its request
  // would wait for every load in turn.
  for (const std::uint64_t hash : hashes) placeIndex_.prefetch(hash);
  likelyPlaces_.clear();
  for (const std::uint64_t hash : hashes) {
    // The hint is taken before the group's new nodes are added, so it can miss a node that an
    // earlier record of the group brings; placeOf then searches for it.
    const std::uint32_t likely = placeIndex_.likelyPlace(hash);
    if (likely != FlatIndex::kNone) prefetchPlace(likely);
    likelyPlaces_.push_back(likely);
  }
  routes_.clear();
  routeEnds_.clear();
  for (std::size_t k = first, node = begin; k < end; ++k) {
    const RouteBatch::Record& record = batch.records[k];
    const std::size_t routeBegin = routes_.size();
    for (; node < record.end; ++node)
      routes_.push_back(
          placeOf(record.area, batch.nodes[node], batch.hashes[node], likelyPlaces_[node - begin]));
    // The shared nodes got their places with the area's earlier route and are copied without a
    // search. After A B H, a route C B H brings only C, and B H come from here. This must be read
    // before keep below replaces that route.
    const auto shared = tails_.lastOf(record.area, record.shared);
    routes_.insert(routes_.end(), shared.begin(), shared.end());
    // The whole route is kept, shared end included, as the next record may share more than this
    // one brought itself.
    tails_.keep(record.area, std::span<const std::uint32_t>(routes_).subspan(routeBegin));
    routeEnds_.push_back(routes_.size());
  }
  // This needs the places of the whole group, and runs before any of its routes is counted.
  prefetchMoreWays();
  for (std::size_t k = first, from = 0; k < end; ++k) {
    const std::size_t to = routeEnds_[k - first];
    countRoute(std::span<const std::uint32_t>(routes_).subspan(from, to - from),
               batch.records[k].number);
    from = to;
  }
}

// The steps of routes_ that leave a node by another way than its first are counted in
// moreWays_, whose slots and entries are scattered: they start loading before the counting.
void RouteTable::prefetchMoreWays() {
  wayHashes_.clear();
  for (std::size_t from = 0; const std::size_t to : routeEnds_) {
    for (std::size_t at = from; at + 1 < to; ++at) {
      const std::uint32_t next = places_[routes_[at]].next;
      // A node without a way yet will take this step as its first, outside moreWays_. That is
      // judged before the group is counted, so a step may go unloaded here and still end up there;
      // it costs time, not correctness.
      if (next != kNoPlace && next != routes_[at + 1])
        wayHashes_.push_back(wayHashOf(routes_[at], routes_[at + 1]));
    }
    from = to;
  }
  for (const std::uint64_t hash : wayHashes_) wayIndex_.prefetch(hash);
  for (const std::uint64_t hash : wayHashes_) {
    const std::uint32_t likely = wayIndex_.likelyPlace(hash);
    if (likely != FlatIndex::kNone) prefetch(&moreWays_[likely]);
  }
}

void RouteTable::countRoute(std::span<const std::uint32_t> route,
                            const MessageNumbers::Word& number) {
  if (passesTwice(route)) return countLoopRoute(route, number);
  // The last node has no step of its own: A B H counts A -> B and B -> H, and a route of one node
  // counts nothing.
  for (std::size_t k = 0; k + 1 < route.size(); ++k) countWay(route[k], route[k + 1], number);
}

// A short route is checked pair by pair, a long one in sorted order.
bool RouteTable::passesTwice(std::span<const std::uint32_t> route) {
  // With 16 nodes this is at most 120 comparisons, and nothing is copied.
  constexpr std::size_t kMostPairByPair = 16;
  if (route.size() <= kMostPairByPair) {
    for (std::size_t k = 1; k < route.size(); ++k)
      if (std::find(route.begin(), route.begin() + k, route[k]) != route.begin() + k) return true;
    return false;
  }
  // A copy is sorted because the steps are counted from the route's own order afterwards.
  sorted_.assign(route.begin(), route.end());
  std::sort(sorted_.begin(), sorted_.end());
  return std::adjacent_find(sorted_.begin(), sorted_.end()) != sorted_.end();
}

// Each node the route passes twice gets the record once as a loop; a node written twice in a
// row is no step to another node, and a step taken twice in one route is counted once.
void RouteTable::countLoopRoute(std::span<const std::uint32_t> route,
                                const MessageNumbers::Word& number) {
  // Filled again because passesTwice leaves it untouched for short routes. For places 3 5 3 5 9
  // the sorted run is 3 3 5 5 9, so 3 and 5 each get one loop.
  sorted_.assign(route.begin(), route.end());
  std::sort(sorted_.begin(), sorted_.end());
  for (auto at = sorted_.begin(); at != sorted_.end();) {
    const auto end = std::upper_bound(at, sorted_.end(), *at);
    if (end - at > 1) countWay(*at, kLoop, number);
    at = end;
  }
  steps_.clear();
  // A step is packed as in wayHashOf, so that sorting brings equal ones together. The route 3 5 3
  // 5 9 gives 3 -> 5 twice, and after unique 3 -> 5, 5 -> 3 and 5 -> 9 are counted once each.
  for (std::size_t k = 0; k + 1 < route.size(); ++k)
    if (route[k] != route[k + 1]) steps_.push_back((std::uint64_t{route[k]} << 32) | route[k + 1]);
  std::sort(steps_.begin(), steps_.end());
  steps_.erase(std::unique(steps_.begin(), steps_.end()), steps_.end());
  for (const std::uint64_t step : steps_)
    countWay(static_cast<std::uint32_t>(step >> 32), static_cast<std::uint32_t>(step), number);
}

// An upper bound that formatLine relies on, as it does not check its room. It leaves out the
// line's end, for which writeInOrder adds a byte itself.
std::size_t RouteTable::longestLine(const std::string& area, const Line& line) const {
  return area.size() + 2 * kMaxNumbersLength + MessageNumbers::kMostPlainLength +
         numbers_.maxLength(line.first) + numbers_.maxLength(line.last) + 5;
}

char* RouteTable::formatLine(char* at, const std::string& area, const Line& line,
                             const NodeKeys& nodes) const {
  constexpr std::string_view kLoopWord = "loop";
  at = std::copy(area.begin(), area.end(), at);
  *at++ = ' ';
  at = writeName(at, nodes.addressOf(line.node));
  *at++ = ' ';
  at = line.loop ? std::copy(kLoopWord.begin(), kLoopWord.end(), at)
                 : writeName(at, nodes.addressOf(line.next));
  *at++ = ' ';
  // Undoes the complement that lineOf stored; any 64-bit count fits in 20 digits.
  at = std::to_chars(at, at + MessageNumbers::kMostPlainLength, UINT64_MAX - line.fewerRecords).ptr;
  *at++ = ' ';
  at = numbers_.write(at, line.first);
  *at++ = ' ';
  return numbers_.write(at, line.last);
}

// The count is stored as its complement, so that an ascending order puts the most records first: 5
// records give a smaller value than 2. Keys are copied out of places_, so the line outlives it.
RouteTable::Line RouteTable::lineOf(std::uint32_t place, std::uint32_t next, const Count& count,
                                    std::span<const std::uint32_t> rankOfArea) const {
  const Place& from = places_[place];
  const bool loop = next == kLoop;
  return {rankOfArea[from.area],         count.first, from.node, UINT64_MAX - count.records,
          loop ? 0 : places_[next].node, count.last,  loop};
}

// Only the lines written are sorted: loops, and the ways of nodes that have more than one.
// Every way beside a node's first is one of them, and makes the first one too.
void RouteTable::write(OutputStream& out, const AreaNames& areas, const NodeKeys& nodes) {
  placeIndex_ = FlatIndex();
  wayIndex_ = FlatIndex();
  // The ranks are the inverse of this list: ids by name 2, 0, 1 give area 2 rank 0, area 0 rank 1
  // and area 1 rank 2. Lines then compare areas by number instead of by name.
  const std::vector<std::uint32_t> areasByName = areas.idsByName();
  std::vector<std::uint32_t> rankOfArea(areasByName.size());
  for (std::uint32_t rank = 0; rank < areasByName.size(); ++rank)
    rankOfArea[areasByName[rank]] = rank;
  LargeArray<Line> lines;
  // Each entry adds its own line and at most one for the node's first way, so the lines never
  // outgrow this.
  lines.reserve(2 * moreWays_.size());
  std::vector<bool> firstWayTaken(places_.size());
  // The places a way names are scattered: they start loading some ways ahead.
  constexpr std::size_t kLoadAhead = 8;
  for (std::size_t k = 0; k < moreWays_.size(); ++k) {
    if (k + kLoadAhead < moreWays_.size()) {
      const Way& ahead = moreWays_[k + kLoadAhead];
      prefetchPlace(ahead.place);
      if (ahead.next != kLoop) prefetchPlace(ahead.next);
    }
    const Way& way = moreWays_[k];
    lines.push_back(lineOf(way.place, way.next, way.count, rankOfArea));
    // A loop alone does not bring in the first way, and a node with several entries brings it in
    // once: two other ways make three lines in all.
    if (way.next == kLoop || firstWayTaken[way.place]) continue;
    firstWayTaken[way.place] = true;
    const Place& place = places_[way.place];
    lines.push_back(lineOf(way.place, place.next, place.count, rankOfArea));
  }
  // The lines hold all the output needs.
  places_ = ChunkedArray<Place>();
  moreWays_ = ChunkedArray<Way>();
  // numbers_ must stay, because a line holds only the Number of its first and last record and the
  // text may lie there.
  writeInOrder(out, std::span<Line>(lines), areas, areasByName, nodes);
}

// The two halves of the lines are sorted at once, each on a thread of its own, and their merge
// is written in two parts: the first here while a second thread formats the second part into
// memory of its own, written behind it. A terminal gets every line as it ends, from here.
void RouteTable::writeInOrder(OutputStream& out, std::span<Line> lines, const AreaNames& areas,
                              std::span<const std::uint32_t> areasByName,
                              const NodeKeys& nodes) const {
  const auto before = [&](const Line& a, const Line& b) {
    if (a.areaRank != b.areaRank) return a.areaRank < b.areaRank;
    // Keys are compared through NodeKeys, since the number of a wide key follows first sight and
    // not the address.
    if (a.node != b.node) return nodes.before(a.node, b.node);
    if (a.fewerRecords != b.fewerRecords) return a.fewerRecords < b.fewerRecords;
    // Among lines of equal count the loop line comes after the ways.
    if (a.loop != b.loop) return b.loop;
    return nodes.before(a.next, b.next);
  };
  const bool shared = lines.size() >= kLinesWorthAThread && !out.writesEveryLine();
  const std::span<Line> halves[2] = {lines.first(lines.size() / 2),
                                     lines.subspan(lines.size() / 2)};
  inTwoParts(shared,
             [&](int half) { std::sort(halves[half].begin(), halves[half].end(), before); });

  const std::span<const Line> a = halves[0];
  const std::span<const Line> b = halves[1];
  // Unshared, the first part is everything and the second is empty. With 65536 shared lines `here`
  // is 32768; if 20000 of them come from `a`, 12768 come from `b`, and the second part gets the
  // other 12768 and 20000.
  const std::size_t here = shared ? lines.size() / 2 : lines.size();
  const std::size_t hereFromA = takenFromFirst(a, b, here, before);
  const std::span<const Line> parts[2][2] = {{a.first(hereFromA), b.first(here - hereFromA)},
                                             {a.subspan(hereFromA), b.subspan(here - hereFromA)}};
  auto areaOf = [&](const Line& line) -> const std::string& {
    return areas.nameOf(areasByName[line.areaRank]);
  };
  // The block does not grow while it is filled, so the room is summed beforehand from the longest
  // each line can be.
  std::size_t laterRoom = 0;
  for (const std::span<const Line> run : parts[1])
    for (const Line& line : run) laterRoom += longestLine(areaOf(line), line) + 1;
  LargeBlock later = newLargeBlock(laterRoom);
  std::size_t laterSize = 0;
  // Only part 0 touches `out`, and only part 1 touches `later` and `laterSize`; what both use is
  // just read.
  inTwoParts(shared, [&](int part) {
    if (part == 0) {
      visitMerged(parts[0][0], parts[0][1], before, [&](const Line& line) {
        out.writeFormatted(longestLine(areaOf(line), line),
                           [&](char* at) { return formatLine(at, areaOf(line), line, nodes); });
        out.endLine();
      });
      return;
    }
    char* at = later.get();
    visitMerged(parts[1][0], parts[1][1], before, [&](const Line& line) {
      at = formatLine(at, areaOf(line), line, nodes);
      *at++ = '\n';
    });
    laterSize = static_cast<std::size_t>(at - later.get());
  });
  // Has to wait until both parts are done, as these lines follow those of part 0.
  if (laterSize != 0) out.writeThrough(std::string_view(later.get(), laterSize));
}

}  // namespace uptree::routes
