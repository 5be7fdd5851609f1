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
#include "routes/flat_index.h"
#include "routes/message_number.h"

namespace uptree::routes {

class RouteTable {
 public:
  // Counts the route of one record of `area`, whose message number is `number`: `path` in file
  // order, not empty. A last address equal to `head` is the head itself, which added itself.
  // The steps are counted some records at a time, and `number` must last until they are.
  void addRecord(std::string_view area, std::string_view number, std::span<const Address> path,
                 const Address& head);
  // Counts the steps of the records added so far: before the words of their input go away,
  // and before write().
  void countPending();

  // "AREA NODE NEXT COUNT FIRST LAST": every way of each node with more than one in its area,
  // and a "loop" line for each node that routes passed more than once; ordered by area (bytes),
  // node, count (most first), then next (the loop line last).
  void write(OutputStream& out) const;

 private:
  // A node of an area.
  struct Place {
    std::uint32_t area;
    Address node;
    friend bool operator==(const Place&, const Place&) = default;
  };
  // A way of a node by `next`, or, with `loop`, the records whose route passes it twice.
  struct Key {
    Place place;
    bool loop;
    Address next;
    friend bool operator==(const Key&, const Key&) = default;
  };
  // The records of one key: how many, and the message numbers of the first and the last.
  struct Route {
    Key key;
    std::uint32_t placeIndex;
    std::uint64_t records = 0;
    MessageNumbers::Number first = 0;
    MessageNumbers::Number last = 0;
  };

  static std::uint64_t hashOf(const Place& place);
  static std::uint64_t hashOf(const Key& key);
  std::uint32_t areaOf(std::string_view area);
  std::uint32_t placeOf(const Place& place, std::uint64_t hash);
  // A key of a record to count, with its hashes and the message number.
  struct Step {
    Key key;
    MessageNumbers::Word number;
    std::uint64_t hash = 0;
    std::uint64_t placeHash = 0;
  };
  void count(const Step& step);
  void prefetchRoute(std::uint32_t index) const;
  // The keys of a route that passes some node twice into steps_: each of those nodes once,
  // each step once.
  void addLoopsAndSteps(std::uint32_t area);
  bool passesTwice(const std::vector<Address>& route);
  void writeRoute(OutputStream& out, const Route& route) const;

  std::vector<Route> routes_;
  MessageNumbers numbers_;
  FlatIndex routeIndex_;
  // The nodes of every area, and how many ways each has.
  std::vector<Place> places_;
  std::vector<std::uint32_t> waysOfPlace_;
  FlatIndex placeIndex_;
  std::unordered_map<std::string, std::uint32_t> areaIds_;
  std::vector<std::string> areaNames_;
  std::uint32_t lastArea_ = 0;
  // Reused from record to record.
  std::vector<Address> route_;
  std::vector<Address> sorted_;
  std::vector<Key> steps_;
  // Steps of several records: the slots of all start loading, then the ways the slots name,
  // then each is counted, so that these loads overlap instead of waiting one after another.
  static constexpr std::size_t kStepsAtOnce = 256;
  std::vector<Step> pending_;
};

}  // namespace uptree::routes
