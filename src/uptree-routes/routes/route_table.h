#pragma once

// The routes of the nodes of every area, counted over the records that take them. A record's
// route is its path, farthest node first, then the head; each step x -> y is a way of x by y.
// Memory grows with the distinct ways, nodes and areas, not with the records.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "address/address.h"
#include "io/output_stream.h"
#include "memory/large_block.h"
#include "routes/chunked_array.h"
#include "routes/flat_index.h"
#include "routes/message_number.h"

namespace uptree::routes {

class RouteTable {
 public:
  // Counts the route of one record of `area`, whose message number is `number`: `path` in file
  // order, not empty. A last address equal to `head` is the head itself, which added itself.
  // The routes are counted some records at a time, and `number` must last until they are.
  void addRecord(std::string_view area, std::string_view number, std::span<const Address> path,
                 const Address& head);
  // Counts the routes of the records added so far: before the words of their input go away,
  // and before write().
  void countPending();

  // "AREA NODE NEXT COUNT FIRST LAST": every way of each node with more than one in its area,
  // and a "loop" line for each node that routes passed more than once; ordered by area (bytes),
  // node, count (most first), then next (the loop line last).
  void write(OutputStream& out) const;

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
  struct Place {
    Address node;
    std::uint32_t area;
    std::uint32_t next = kNoPlace;
    std::uint32_t otherWays = 0;  // beside the first, loops not counted
    Count count;
  };
  // `next` kLoop: the records that pass `place` more than once.
  static constexpr std::uint32_t kLoop = UINT32_MAX - 1;
  struct Way {
    std::uint32_t place;
    std::uint32_t next;
    Count count;
  };

  static std::uint64_t hashOf(std::uint32_t area, const Address& node);
  static std::uint64_t hashOf(std::uint32_t place, std::uint32_t next);
  std::uint32_t areaOf(std::string_view area);
  std::uint32_t placeOf(std::uint32_t area, const Address& node, std::uint64_t hash);
  void prefetchPlace(std::uint32_t place) const;
  void countRoute(const std::vector<std::uint32_t>& route, const MessageNumbers::Word& number);
  void countLoopRoute(const std::vector<std::uint32_t>& route, const MessageNumbers::Word& number);
  void countWay(std::uint32_t place, std::uint32_t next, const MessageNumbers::Word& number);
  void keep(Count& count, const MessageNumbers::Word& number);
  bool passesTwice(const std::vector<std::uint32_t>& route);
  void writeWay(OutputStream& out, const Place& place, std::uint32_t next,
                const Count& count) const;

  ChunkedArray<Place> places_;
  FlatIndex placeIndex_;
  ChunkedArray<Way> moreWays_;
  FlatIndex wayIndex_;
  MessageNumbers numbers_;
  std::unordered_map<std::string, std::uint32_t> areaIds_;
  std::vector<std::string> areaNames_;
  std::uint32_t lastArea_ = 0;

  // Records not counted yet: their route's nodes, with the hashes of their places, and where
  // each record's route ends among them. All their places' slots start loading, then the
  // places the slots name, then each route is counted, so that these loads overlap instead of
  // waiting one after another.
  struct PendingRecord {
    std::uint32_t area;
    MessageNumbers::Word number;
    std::size_t end;
  };
  static constexpr std::size_t kNodesAtOnce = 256;
  std::vector<Address> pendingNodes_;
  std::vector<std::uint64_t> pendingHashes_;
  std::vector<PendingRecord> pendingRecords_;
  // Reused from route to route.
  std::vector<std::uint32_t> route_;
  std::vector<std::uint32_t> sorted_;
  std::vector<std::uint64_t> steps_;
};

}  // namespace uptree::routes
