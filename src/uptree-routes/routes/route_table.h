#pragma once

// The routes of the nodes of every area, counted over the records that take them. A record's
// route is its path, farthest node first, then the head; each step x -> y is a way of x by y.
// Memory grows with the distinct ways, nodes and areas, not with the records.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "address/address.h"
#include "io/output_stream.h"
#include "memory/large_block.h"
#include "routes/area_names.h"
#include "routes/chunked_array.h"
#include "routes/flat_index.h"
#include "routes/message_number.h"
#include "routes/node_keys.h"
#include "routes/route_tails.h"

namespace uptree::routes {

// The hash by which the table finds a node of an area, the node by its key (of NodeKeys).
std::uint64_t placeHashOf(std::uint32_t area, std::uint64_t node);

// The routes of some records, read and hashed on the reading thread for the table to count:
// every route's nodes (their keys) with the hashes of their places, but for those it shares
// with the route before it in its area, and where each record's route ends.
struct RouteBatch {
  struct Record {
    std::uint32_t area;
    std::uint32_t shared;  // last nodes of the route, those of the area's route before
    MessageNumbers::Word number;
    std::size_t end;  // of the nodes it does not share
  };
  // As many as a batch of uptree's links: the ring of batches outgrows a processor's own cache.
  static constexpr std::size_t kNodes = 4096;

  std::vector<std::uint64_t> nodes;
  std::vector<std::uint64_t> hashes;
  std::vector<Record> records;

  // A record of `area` whose message number is `number`, which must last until the batch is
  // counted: `route` the keys of its nodes, the head last, of which the last `shared` end the
  // area's route before.
  void add(std::uint32_t area, std::string_view number, std::span<const std::uint64_t> route,
           std::size_t shared);
  bool full() const { return nodes.size() >= kNodes; }
  // Where the route of record `record` begins in `nodes`.
  std::size_t firstNodeOf(std::size_t record) const {
    return record == 0 ? 0 : records[record - 1].end;
  }
  void clear();
};

class RouteTable {
 public:
  // Counts the routes of the batch's records, in their order, some records at a time.
  void count(const RouteBatch& batch);

  // "AREA NODE NEXT COUNT FIRST LAST": every way of each node with more than one in its area,
  // and a "loop" line for each node that routes passed more than once; ordered by area (bytes),
  // node, count (most first), then next (the loop line last). Counting ends here: the indexes
  // are given back first, and the lines take their memory; the nodes and ways once the lines
  // hold what they print.
  void write(OutputStream& out, const AreaNames& areas, const NodeKeys& nodes);

 private:
  // The records of one way: how many, and the message numbers of the first and the last.
  struct Count {
    std::uint64_t records = 0;
    MessageNumbers::Number first = 0;
    MessageNumbers::Number last = 0;
  };
  // A node of an area, referred to by its place in places_, with the first way counted from
  // it: almost every node has just one, and a step finds it where it found the node. The
  // node's other ways, and the records whose route passes it twice, are in moreWays_.
  static constexpr std::uint32_t kNoPlace = UINT32_MAX;
  // 32 bytes: two to a cache line, none across two.
  struct Place {
    std::uint64_t node;  // its key
    std::uint32_t area;
    std::uint32_t next = kNoPlace;
    Count count;
  };
  static_assert(sizeof(Place) == 32);
  // `next` kLoop: the records that pass `place` more than once.
  static constexpr std::uint32_t kLoop = UINT32_MAX - 1;
  struct Way {
    std::uint32_t place;
    std::uint32_t next;
    Count count;
  };

  static std::uint64_t wayHashOf(std::uint32_t place, std::uint32_t next);
  std::uint32_t placeOf(std::uint32_t area, std::uint64_t node, std::uint64_t hash,
                        std::uint32_t likely);
  void prefetchPlace(std::uint32_t place) const;
  void countRoute(std::span<const std::uint32_t> route, const MessageNumbers::Word& number);
  void countLoopRoute(std::span<const std::uint32_t> route, const MessageNumbers::Word& number);
  void countWay(std::uint32_t place, std::uint32_t next, const MessageNumbers::Word& number);
  void keep(Count& count, const MessageNumbers::Word& number);
  bool passesTwice(std::span<const std::uint32_t> route);
  void countRecords(const RouteBatch& batch, std::size_t first, std::size_t end);
  void prefetchMoreWays();
  // A line of the output, with what orders it: the area, the node, the records (most first),
  // whether it is the loop line, and the next node.
  // The nodes by their keys (of NodeKeys), the area by its place in the order of the names.
  struct Line {
    std::uint32_t areaRank;
    MessageNumbers::Number first;
    std::uint64_t node;
    std::uint64_t fewerRecords;
    std::uint64_t next;
    MessageNumbers::Number last;
    bool loop;
  };
  Line lineOf(std::uint32_t place, std::uint32_t next, const Count& count,
              std::span<const std::uint32_t> rankOfArea) const;
  std::size_t longestLine(const std::string& area, const Line& line) const;
  char* formatLine(char* at, const std::string& area, const Line& line,
                   const NodeKeys& nodes) const;
  // Below this many lines, sorting and writing them takes less time than starting a thread.
  static constexpr std::size_t kLinesWorthAThread = std::size_t{1} << 16;
  void writeInOrder(OutputStream& out, std::span<Line> lines, const AreaNames& areas,
                    std::span<const std::uint32_t> areasByName, const NodeKeys& nodes) const;

  ChunkedArray<Place> places_;
  FlatIndex placeIndex_;
  ChunkedArray<Way> moreWays_;
  FlatIndex wayIndex_;
  MessageNumbers numbers_;
  // Nodes counted at once: all their places' slots start loading, then the places the slots
  // name, then each route is counted, so that these loads overlap instead of waiting one
  // after another.
  static constexpr std::size_t kNodesAtOnce = 256;
  RouteTails<std::uint32_t> tails_;
  // Reused from route to route: the places the index named for the nodes loaded at once, the
  // places of the routes counted at once, and where each ends.
  std::vector<std::uint32_t> likelyPlaces_;
  std::vector<std::uint32_t> routes_;
  std::vector<std::size_t> routeEnds_;
  std::vector<std::uint32_t> sorted_;
  std::vector<std::uint64_t> steps_;
  std::vector<std::uint64_t> wayHashes_;
};

}  // namespace uptree::routes
