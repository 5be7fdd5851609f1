// uptree-routes over an arbitrary path file below the head 2:5020/1: standard error holds at
// most the line that says where the reading stopped, the status is 1 exactly when it does,
// and every line of standard output is "AREA NODE NEXT COUNT FIRST LAST" with whole addresses
// (NEXT may be "loop"), a count from 1, in the order the lines must come, and a node's ways
// only where it has two or more.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "address/address_reader.h"
#include "fuzz_support.h"
#include "io/output_stream.h"
#include "routes/routes_run.h"

namespace {

using uptree::Address;
using uptree::fuzz::require;

struct RouteLine {
  std::string_view area;
  Address node;
  bool loop = false;
  Address next;
  std::uint64_t count = 0;
};

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t space; (space = line.find(' ')) != std::string_view::npos;) {
    fields.push_back(line.substr(0, space));
    line.remove_prefix(space + 1);
  }
  fields.push_back(line);
  return fields;
}

Address wholeAddress(std::string_view text) {
  Address address;
  uptree::parseAddressString(address, text, Address());
  require(uptree::nameOf(address) == text, "an address is not written whole");
  return address;
}

std::uint64_t countOf(std::string_view text) {
  require(!text.empty() && text.size() <= 20 && text[0] != '0', "a count is not a number from 1");
  std::uint64_t count = 0;
  for (char c : text) {
    require(c >= '0' && c <= '9', "a count is not a number from 1");
    count = count * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return count;
}

RouteLine routeLineOf(std::string_view line) {
  const std::vector<std::string_view> fields = fieldsOf(line);
  require(fields.size() == 6, "a line does not have six fields");
  for (std::string_view field : fields) require(!field.empty(), "a line has an empty field");
  RouteLine route;
  route.area = fields[0];
  route.node = wholeAddress(fields[1]);
  route.loop = fields[2] == "loop";
  if (!route.loop) route.next = wholeAddress(fields[2]);
  route.count = countOf(fields[3]);
  return route;
}

auto orderOf(const RouteLine& route) {
  return std::make_tuple(route.area, route.node, UINT64_MAX - route.count, route.loop, route.next);
}

void checkRoutes(std::string_view out) {
  std::vector<RouteLine> routes;
  for (std::string_view line : uptree::fuzz::linesOf(out)) routes.push_back(routeLineOf(line));
  for (std::size_t k = 1; k < routes.size(); ++k)
    require(orderOf(routes[k - 1]) < orderOf(routes[k]), "the lines are not in their order");
  for (std::size_t begin = 0, end; begin < routes.size(); begin = end) {
    std::size_t ways = 0;
    std::size_t loops = 0;
    for (end = begin; end < routes.size() && routes[end].area == routes[begin].area &&
                      routes[end].node == routes[begin].node;
         ++end)
      (routes[end].loop ? loops : ways) += 1;
    require(ways != 1, "a node with one way has a line");
    require(loops <= 1, "a node has two loop lines");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file =
      uptree::fuzz::ScratchFolder::instance().write("paths", uptree::fuzz::asText(data, size));
  std::string out;
  std::string messages;
  int status = 0;
  {
    uptree::OutputStream outStream(out);
    uptree::OutputStream errStream(messages);
    const char* argv[] = {"uptree-routes", "-a", "2:5020/1", file.c_str()};
    status = uptree::routes::runUptreeRoutes(4, argv, outStream, errStream);
  }
  uptree::fuzz::checkOnlyStopLine(messages, "uptree-routes: " + file);
  require(status == (messages.empty() ? 0 : 1), "the status does not say whether it stopped");
  checkRoutes(out);
  return 0;
}
