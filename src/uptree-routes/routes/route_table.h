#pragma once

// The routes of the nodes of every area, counted over the records that take them. A record's
// route is its path, farthest node first, then the head; each step x -> y is a route of x by y.
// Memory grows with the distinct routes and areas, not with the records.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "address/address.h"
#include "io/output_stream.h"

namespace uptree::routes {

class RouteTable {
 public:
  // Counts the route of one record of `area`, whose message number is `number`: `path` in file
  // order, not empty. A last address equal to `head` is the head itself, which added itself.
  void addRecord(std::string_view area, std::string_view number, const std::vector<Address>& path,
                 const Address& head);

  // "AREA NODE NEXT COUNT FIRST LAST": every route of each node with more than one in its area,
  // and a "loop" line for each node that routes passed more than once; ordered by area (bytes),
  // node, count (most first), then next (the loop line last).
  void write(OutputStream& out) const;

 private:
  // A route of `node` by `next`, or, with `loop`, the records whose route passes `node` twice.
  struct Key {
    std::uint32_t area;
    bool loop;
    Address node;
    Address next;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };
  // The records of one key: how many, and the message numbers of the first and the last.
  struct Tally {
    std::uint64_t records = 0;
    std::string first;
    std::string last;
  };
  using Entry = std::pair<const Key, Tally>;

  std::uint32_t areaOf(std::string_view area);
  void count(const Key& key, std::string_view number);
  // Counts a route that passes some node twice: each of those nodes once, each step once.
  void countWithLoops(std::uint32_t area, std::string_view number);
  void writeEntry(OutputStream& out, const Entry& entry) const;

  std::unordered_map<Key, Tally, KeyHash> tallies_;
  std::unordered_map<std::string, std::uint32_t> areaIds_;
  std::vector<std::string> areaNames_;
  std::uint32_t lastArea_ = 0;
  // Reused from record to record.
  std::vector<Address> route_;
  std::vector<Address> sorted_;
  std::vector<std::pair<Address, Address>> steps_;
};

}  // namespace uptree::routes
