// A whole run of uptree-nodelist over a nodelist taken from the fuzz input. The input is split
// at a line holding "==" alone into options (one word per line; words that begin with "-i"
// are dropped, so that no run writes outside the scratch folder) and the nodelist. The run
// gets "-i <info file>", the options and the nodelist. It must end with status 2, nothing on
// standard output and one usage error; or with the usage text; or with a link list that
// uptree -f takes without a refusal and an info list of its addresses, one word each; with
// only the program's own lines on standard error, and status 1 exactly when there are any.
// Every link hangs an entry under an entry that can be its coordinator: a point under its
// node, a node under its net's coordinator or a Hub line's node of its net, a coordinator
// under a zone's or, in its zone, a Region line's.

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "address/address.h"
#include "bytes/byte_rules.h"
#include "fuzz_support.h"
#include "io/output_stream.h"
#include "nodelist/entry.h"
#include "nodelist/nodelist_run.h"

namespace {

using uptree::Address;
using uptree::fuzz::linesOf;
using uptree::fuzz::require;
using uptree::nodelist::trimmed;

constexpr std::string_view kProgram = "uptree-nodelist: ";
constexpr std::string_view kSeeUsage = " (uptree-nodelist -h shows the usage)";

std::vector<std::string> optionWords(std::string_view text) {
  std::vector<std::string> words;
  const std::string lines = text.empty() ? std::string() : std::string(text) + "\n";
  for (std::string_view line : linesOf(lines)) {
    if (line.substr(0, 2) != "-i") words.emplace_back(line);
  }
  return words;
}

// A number as uptree-nodelist writes it: 0 to 65535 in decimal, no leading zero.
bool takeNumber(std::string_view& text, char end, std::int32_t& number) {
  std::size_t digits = 0;
  number = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 6)
    number = number * 10 + (text[digits++] - '0');
  if (digits == 0 || (digits > 1 && text[0] == '0') || number > 65535) return false;
  if (digits == text.size() ? end != '\0' : text[digits] != end) return false;
  text.remove_prefix(digits == text.size() ? digits : digits + 1);
  return true;
}

Address addressOf(std::string_view text) {
  Address address;
  require(takeNumber(text, ':', address.zone) && takeNumber(text, '/', address.net) &&
              takeNumber(text, '.', address.node) && takeNumber(text, '\0', address.point),
          "an address not written zone:net/node.point");
  return address;
}

// The numbers of the nodelist's lines with this keyword (in any case, fields trimmed); a line
// ends at an LF or a CR.
std::set<std::int32_t> numbersOf(std::string_view nodelist, std::string_view keyword) {
  std::set<std::int32_t> numbers;
  while (!nodelist.empty()) {
    const std::size_t end = nodelist.find_first_of("\r\n");
    const std::string_view line = nodelist.substr(0, end);
    nodelist.remove_prefix(end == std::string_view::npos ? nodelist.size() : end + 1);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos ||
        !uptree::equalIgnoringAsciiCase(trimmed(line.substr(0, comma)), keyword))
      continue;
    const std::size_t next = line.find(',', comma + 1);
    std::string_view number =
        trimmed(line.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1));
    while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
    std::int32_t value = 0;
    if (takeNumber(number, '\0', value)) numbers.insert(value);
  }
  return numbers;
}

// The coordinators a nodelist may give, by their numbers.
struct Coordinators {
  std::set<std::int32_t> hubs;
  std::set<std::int32_t> regions;
};

bool isCoordinatorOf(const Address& uplink, const Address& downlink, const Coordinators& known) {
  if (downlink.point != 0) return uplink == Address(downlink.zone, downlink.net, downlink.node, 0);
  if (uplink.point != 0) return false;
  if (downlink.node != 0)
    return uplink.zone == downlink.zone && uplink.net == downlink.net &&
           (uplink.node == 0 || known.hubs.count(uplink.node) == 1);
  // A coordinator: a zone's under the first zone's, a net's or a region's under its zone's or
  // a region's (a net numbered like its zone too, when the part leaves the zone out).
  if (uplink.node != 0) return false;
  return uplink.net == uplink.zone ||
         (uplink.zone == downlink.zone && known.regions.count(uplink.net) == 1);
}

// Every uplink is the root or a downlink before it, and no downlink comes twice: uptree -f
// refuses none of the links. Returns the addresses of the tree.
std::set<Address> checkLinks(std::string_view links, const Coordinators& known) {
  std::set<Address> tree;
  for (std::string_view line : linesOf(links)) {
    const std::size_t blank = line.find(' ');
    require(blank != std::string_view::npos, "a link without a blank");
    const Address uplink = addressOf(line.substr(0, blank));
    const Address downlink = addressOf(line.substr(blank + 1));
    if (tree.empty()) tree.insert(uplink);
    require(tree.count(uplink) == 1, "an uplink that is not in the tree yet");
    require(tree.insert(downlink).second, "a downlink that is in the tree already");
    require(isCoordinatorOf(uplink, downlink, known), "an entry under one not its coordinator");
  }
  return tree;
}

void checkInfo(std::string_view info, const std::set<Address>& tree) {
  std::set<Address> named;
  for (std::string_view line : linesOf(info)) {
    const std::size_t blank = line.find(' ');
    require(blank != std::string_view::npos, "an info entry without a word");
    const Address address = addressOf(line.substr(0, blank));
    const std::string_view word = line.substr(blank + 1);
    require(!word.empty(), "an empty word");
    for (char c : word) require(c != ' ' && (c < '\t' || c > '\r'), "a word with whitespace");
    require(tree.empty() || tree.count(address) == 1, "a word for an address not in the tree");
    require(named.insert(address).second, "two words for one address");
  }
}

void checkErr(std::string_view err, int status) {
  const std::vector<std::string_view> lines = linesOf(err);
  for (std::string_view line : lines)
    require(line.substr(0, kProgram.size()) == kProgram, "a line not the program's own");
  if (status == uptree::nodelist::kStatusUsageError) {
    require(lines.size() == 1 && lines[0].ends_with(kSeeUsage), "not one usage error");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = uptree::fuzz::splitParts(uptree::fuzz::asText(data, size), 2);
  const auto& folder = uptree::fuzz::ScratchFolder::instance();
  const std::string nodelist = folder.write("nodelist", parts[1]);
  const std::string info = folder.write("info", "");
  std::vector<std::string> words = {"uptree-nodelist", "-i", info};
  for (std::string& word : optionWords(parts[0])) words.push_back(std::move(word));
  words.push_back(nodelist);
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  std::string out;
  std::string err;
  int status = -1;
  {
    uptree::OutputStream outStream(out);
    uptree::OutputStream errStream(err);
    status = uptree::nodelist::runUptreeNodelist(static_cast<int>(argv.size()), argv.data(),
                                                 outStream, errStream);
  }
  require(status >= 0 && status <= 2, "a status other than 0, 1 and 2");
  require((status == 0) == err.empty() || status == 2, "status 1 without a line, or 0 with one");
  checkErr(err, status);
  if (status == uptree::nodelist::kStatusUsageError) {
    require(out.empty(), "output after a usage error");
  } else if (out.substr(0, 16) == "uptree-nodelist ") {
    require(out.find("\nUsage: uptree-nodelist ") != std::string::npos, "not the usage text");
  } else {
    std::ifstream file(info, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    const Coordinators known{numbersOf(parts[1], "hub"), numbersOf(parts[1], "region")};
    checkInfo(written, checkLinks(out, known));
  }
  return 0;
}
