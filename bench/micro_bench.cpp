// Microbenchmarks of the hot paths: reading addresses, adding links, putting the child lists
// in order and drawing. Built with -DUPTREE_BENCH=ON; run build/bench/uptree_micro_bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "address/address.h"
#include "address/address_reader.h"
#include "io/output_stream.h"
#include "output/tree_printer.h"
#include "reading/byte_stream.h"
#include "tree/link_tree.h"

namespace {

using uptree::Address;

// Distinct addresses in random order; a third of them are points.
std::vector<Address> randomAddresses(std::size_t count, std::uint32_t seed) {
  // The generator starts from the given seed, so each benchmark measures the same addresses in
  // every iteration and every run of the same build.
  std::mt19937 random(seed);
  std::vector<Address> addresses;
  for (std::size_t i = 0; i < count; ++i) {
    // Indices 0, 3, 6 and so on draw a point number from 1 to 50; the others get point 0.
    auto point = static_cast<std::int32_t>(i % 3 == 0 ? 1 + random() % 50 : 0);
    // The index itself serves as the third number, which keeps the addresses distinct even when
    // two of them draw the same first two numbers.
    addresses.emplace_back(static_cast<std::int32_t>(1 + random() % 4),
                           static_cast<std::int32_t>(1 + random() % 32767),
                           static_cast<std::int32_t>(i), point);
  }
  // Without the shuffle the third number would rise with the position, and nodes would join the
  // tree in a regular order.
  std::shuffle(addresses.begin(), addresses.end(), random);
  return addresses;
}

// Both ends are positions in the address vector, not node ids of the tree.
struct Link {
  std::size_t uplink;
  std::size_t downlink;
};

// Links of a tree over addresses[0..count): every node below the root hangs under an earlier
// one, the root itself in a star, a uniformly chosen one in a random tree.
std::vector<Link> treeLinks(std::size_t count, bool star) {
  std::mt19937 random(7);
  std::vector<Link> links;
  // Starts at 1 because index 0 is the root, so `count` nodes give `count` - 1 links. The
  // remainder is below `node`: node 5 hangs under one of 0 to 4, each of which an earlier link has
  // already placed.
  for (std::size_t node = 1; node < count; ++node)
    links.push_back({star ? 0 : random() % node, node});
  return links;
}

// Needs at least one address, since the first becomes the root unchecked, and links in the order
// treeLinks gives them, uplinks before their downlinks.
uptree::LinkTree buildTree(const std::vector<Address>& addresses, const std::vector<Link>& links) {
  uptree::LinkTree tree;
  tree.setRoot(addresses[0]);
  for (const Link& link : links) tree.addLink(addresses[link.uplink], addresses[link.downlink]);
  return tree;
}

// A link list the way people write it: a hub and its downlinks, relative where possible.
std::string linkListText(std::size_t links) {
  std::string text;
  for (std::size_t i = 0; i < links; ++i) {
    // Each thousand links share a net. Link 0 gives "2:5000/0 2:5000/1", link 7 gives "2:5000/1
    // 8.0 .1", link 8 gives "1 9", and link 1000 opens net 5001.
    std::size_t net = 5000 + i / 1000;
    std::size_t node = i % 1000 + 1;
    if (i % 1000 == 0)
      text += "2:5000/0 2:" + std::to_string(net) + "/1\n";
    else if (i % 7 == 0)
      text += "2:" + std::to_string(net) + "/1 " + std::to_string(node) + ".0 .1\n";
    else
      text += "1 " + std::to_string(node) + "\n";
  }
  return text;
}

void BM_ReadAddresses(benchmark::State& state) {
  const std::string text = linkListText(static_cast<std::size_t>(state.range(0)));
  std::size_t read = 0;
  for (auto _ : state) {
    uptree::ByteStream in = uptree::ByteStream::overText(text);
    // A new reader per pass, so relative addresses start from the same state each time.
    uptree::AddressReader addresses;
    Address target;
    while (!in.failed()) {
      addresses.read(in, target);
      ++read;
    }
    benchmark::DoNotOptimize(addresses.current());
  }
  // The text size covers one pass and is multiplied by the iterations, while `read` has already
  // been summed over all of them.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(read));
}
BENCHMARK(BM_ReadAddresses)->Arg(100000);

void BM_AddLinks(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<Address> addresses = randomAddresses(count, 1);
  const std::vector<Link> links = treeLinks(count, state.range(1) != 0);
  // The timed part covers setting the root, adding the links and destroying the tree at the end of
  // the body.
  for (auto _ : state) {
    uptree::LinkTree tree = buildTree(addresses, links);
    benchmark::DoNotOptimize(tree.size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * links.size()));
}
BENCHMARK(BM_AddLinks)->ArgsProduct({{100000, 1000000}, {0, 1}})->ArgNames({"nodes", "star"});

// Every child list put in address order once the tree is built.
void BM_OrderChildLists(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<Address> addresses = randomAddresses(count, 2);
  const std::vector<Link> links = treeLinks(count, state.range(1) != 0);
  for (auto _ : state) {
    // Building is left out of the timing, but it has to be repeated: ordering changes the tree in
    // place, and a second pass over the same tree would find its lists already in order.
    state.PauseTiming();
    uptree::LinkTree tree = buildTree(addresses, links);
    state.ResumeTiming();
    tree.orderChildLists();
    benchmark::DoNotOptimize(tree.firstChild(tree.root()));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * links.size()));
}
BENCHMARK(BM_OrderChildLists)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"nodes", "star"})
    ->Unit(benchmark::kMillisecond);

void BM_DrawTree(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<Address> addresses = randomAddresses(count, 3);
  uptree::LinkTree tree = buildTree(addresses, treeLinks(count, state.range(1) != 0));
  // Done once ahead of the loop, so that only drawing is timed.
  tree.orderChildLists();
  std::string drawing;
  for (auto _ : state) {
    drawing.clear();
    uptree::OutputStream out(drawing);
    uptree::printTree(out, tree);
    // Brings the whole drawing into the string before the iteration ends; its size is also what
    // the byte count below is computed from.
    out.flush();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * drawing.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_DrawTree)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"nodes", "star"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
