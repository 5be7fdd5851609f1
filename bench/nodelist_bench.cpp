// How fast uptree-nodelist turns a nodelist into the link list and the info list: a nodelist
// of 10^5 or 10^6 entries (zones of regions of nets of hubs, every entry with its flags and an
// internet host), read whole and for one net, the link list written to memory and the info
// list to a file.
// Built with -DUPTREE_BENCH=ON; run build/bench/uptree_nodelist_bench. items_per_second counts
// entries.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/output_stream.h"
#include "nodelist/nodelist_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNodesPerHub = 50;
constexpr int kHubsPerNet = 10;
constexpr int kNetsPerRegion = 10;
constexpr int kRegionsPerZone = 20;

fs::path scratchFolder() {
  fs::path folder = fs::temp_directory_path() / "uptree-nodelist-bench";
  fs::create_directories(folder);
  return folder;
}

std::string entryLine(const std::string& keyword, int number, int net) {
  return keyword + "," + std::to_string(number) + ",Some_BBS_" + std::to_string(number) +
         ",Some_Place,Some_Sysop,7-095-555-" + std::to_string(number) +
         ",300,CM,XA,V34, V42b ,IBN:f" + std::to_string(number) + ".n" + std::to_string(net) +
         ".binkp.example:24554\r\n";
}

// About `count` entries, CR LF ended, with a Ctrl-Z at the end as the nodelist has.
std::string nodelistOfSize(std::size_t count) {
  const std::string name = (scratchFolder() / ("NODELIST." + std::to_string(count))).string();
  if (fs::exists(name)) return name;
  std::ofstream file(name, std::ios::binary);
  file << ";A FidoNet Nodelist for the benchmark\r\n";
  std::size_t written = 0;
  for (int zone = 1; written < count; ++zone) {
    file << entryLine("Zone", zone, zone);
    for (int r = 0; r < kRegionsPerZone && written < count; ++r) {
      const int region = 10 * zone + r;
      file << entryLine("Region", region, region);
      for (int n = 0; n < kNetsPerRegion && written < count; ++n) {
        const int net = 100 * region + n;
        file << entryLine("Host", net, net);
        for (int hub = 1; hub <= kHubsPerNet; ++hub) {
          file << entryLine("Hub", hub * 100, net);
          for (int node = 1; node < kNodesPerHub; ++node)
            file << entryLine("", hub * 100 + node, net);
        }
        written += 1 + kHubsPerNet * kNodesPerHub;
      }
    }
  }
  file << "\x1A";
  return name;
}

void run(benchmark::State& state, const std::vector<std::string>& options) {
  const std::string nodelist = nodelistOfSize(static_cast<std::size_t>(state.range(0)));
  const std::string info = (scratchFolder() / "hosts.lst").string();
  std::vector<std::string> words = {"uptree-nodelist", "-i", info};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(nodelist);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string links;
    std::string messages;
    int status = 0;
    {
      uptree::OutputStream out(links);
      uptree::OutputStream err(messages);
      status =
          uptree::nodelist::runUptreeNodelist(static_cast<int>(argv.size()), argv.data(), out, err);
    }
    if (status != 0) state.SkipWithError(messages.c_str());
    bytes = links.size();
    benchmark::DoNotOptimize(links.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["link_bytes"] = static_cast<double>(bytes);
}

void BM_WholeNodelist(benchmark::State& state) {
  run(state, {});
}
BENCHMARK(BM_WholeNodelist)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_OneNet(benchmark::State& state) {
  run(state, {"-n", "1:1000"});
}
BENCHMARK(BM_OneNet)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
