// How fast uptree-paths turns mail into records: a packet, a *.MSG folder, a JAM and a Squish
// base of echomail messages with two PATH lines each, read front to back with the records
// written to memory.
// Built with -DUPTREE_BENCH=ON; run build/bench/uptree_mail_bench. items_per_second counts
// messages.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/output_stream.h"
#include "mail/read_mail.h"
#include "mail/record_writer.h"
#include "support/jam_writer.h"
#include "support/msg_folder_writer.h"
#include "support/packet_writer.h"
#include "support/squish_writer.h"

namespace {

namespace fs = std::filesystem;
using uptree::testing::TestMessage;

// A message of about 1 KB: a body of a dozen lines, the SEEN-BY line and a long path.
TestMessage typicalMessage(std::size_t index) {
  // Only the last number of the first path string depends on the index: 1234 ends it in 234, and
  // message 1000 repeats message 0.
  TestMessage message = uptree::testing::echomail(
      "RU.LINUX",
      {"5020/1042 4441 12000 5030/1 15 " + std::to_string(index % 1000), "5020/52 400 401 402"});
  // Drops any body echomail() has set, so the text is exactly the twelve lines appended here: 69
  // bytes each with the CR, 828 in all.
  message.body.clear();
  for (int line = 0; line < 12; ++line) {
    message.body += "A line of the message's text, as long as most lines of a letter are.\r";
  }
  return message;
}

fs::path scratchFolder() {
  fs::path folder = fs::temp_directory_path() / "uptree-mail-bench";
  fs::create_directories(folder);
  return folder;
}

// The count is part of the file name, and an existing file is reused by later runs. A change to
// typicalMessage() therefore shows only once the old scratch files are deleted.
std::string packetOfSize(std::size_t count) {
  const std::string name = (scratchFolder() / ("bench" + std::to_string(count) + ".pkt")).string();
  if (!fs::exists(name)) {
    std::vector<TestMessage> messages;
    for (std::size_t i = 0; i < count; ++i) messages.push_back(typicalMessage(i));
    // The temporary stream closes at the end of this statement, so the packet is complete on disk
    // before its name is returned.
    std::ofstream(name, std::ios::binary) << uptree::testing::packetOf(messages);
  }
  return name;
}

std::string folderOfSize(std::size_t count) {
  const fs::path folder = scratchFolder() / ("msg" + std::to_string(count));
  // The folder's own existence marks it as written, so it is created only together with its
  // messages.
  if (!fs::exists(folder)) {
    fs::create_directories(folder);
    std::vector<std::pair<std::uint64_t, TestMessage>> messages;
    // The number paired with each message counts from 1: index 0 gets 1, the last index gets
    // count.
    for (std::size_t i = 0; i < count; ++i) messages.emplace_back(i + 1, typicalMessage(i));
    uptree::testing::writeMsgFolder(folder.string(), messages);
  }
  return folder.string();
}

std::string jamBaseOfSize(std::size_t count) {
  const std::string stem = (scratchFolder() / ("jam" + std::to_string(count))).string();
  if (!fs::exists(stem + ".jhr")) {
    std::vector<uptree::testing::JamMessage> messages;
    for (std::size_t i = 0; i < count; ++i) {
      messages.push_back(uptree::testing::jamEchomail(typicalMessage(i)));
    }
    uptree::testing::writeJamBase(stem, uptree::testing::jamBase(1, messages));
  }
  // Returns the stem without an extension, although the test above looks for the .jhr file; the
  // Squish function returns the full .sqd name instead.
  return stem;
}

std::string squishBaseOfSize(std::size_t count) {
  const std::string stem = (scratchFolder() / ("squish" + std::to_string(count))).string();
  if (!fs::exists(stem + ".sqd")) {
    std::vector<uptree::testing::SquishMessage> messages;
    for (std::size_t i = 0; i < count; ++i) {
      messages.push_back(uptree::testing::squishEchomail(typicalMessage(i)));
    }
    uptree::testing::writeSquishBase(stem, uptree::testing::squishBase(messages));
  }
  return stem + ".sqd";
}

void readAll(benchmark::State& state, const std::string& name) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Fresh strings in each round, so growing the record buffer is part of the measured time.
    std::string records;
    std::string messages;
    {
      // The streams buffer what they are given, so they live in a block of their own: it must end
      // before records and messages are inspected.
      uptree::OutputStream out(records);
      uptree::OutputStream err(messages);
      uptree::mail::Diagnostics diagnostics(err);
      uptree::mail::RecordWriter writer(out);
      uptree::mail::readMailFile(name, uptree::mail::AreaFilter(), writer, diagnostics);
    }
    // A single diagnostic marks the benchmark as failed, so a base that cannot be read properly
    // does not pass as a fast one.
    if (!messages.empty()) state.SkipWithError(messages.c_str());
    bytes = records.size();
    benchmark::DoNotOptimize(records.data());
  }
  // range(0) is the count the input was made with, so 3 rounds over 10000 messages count as 30000
  // items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["record_bytes"] = static_cast<double>(bytes);
}

void BM_Packet(benchmark::State& state) {
  // The argument is evaluated before readAll() enters its timed loop, so writing the packet is not
  // measured.
  readAll(state, packetOfSize(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_Packet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MsgFolder(benchmark::State& state) {
  readAll(state, folderOfSize(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_MsgFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_JamBase(benchmark::State& state) {
  readAll(state, jamBaseOfSize(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_JamBase)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SquishBase(benchmark::State& state) {
  readAll(state, squishBaseOfSize(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_SquishBase)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
