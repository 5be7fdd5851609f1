// A whole run of uptree-nodelist over a nodelist taken from the fuzz input. The input is split
// at a line holding "==" alone into options (one word per line; words that begin with "-i"
// are dropped, so that no run writes outside the scratch folder) and the nodelist. The run
// gets "-i <info file>", the options and the nodelist. It must end with status 2, nothing on
// standard output and one usage error; or with the usage text; or with a link list that
// uptree -f takes without a refusal and an info list of its addresses, one word each; with
// only the program's own lines on standard error, and status 1 exactly when there are any.
// Every link hangs an entry under an entry that can be its coordinator: a point under its
// node, a node under its net's coordinator or a Hub line's node of its net, a coordinator
// under a zone's or, in its zone, a Region line's. A second run over the nodelist with each
// entry's system field made its line number, and "-w system", tells which line wrote each
// address: it must give the same link list, and every link must hang the entry under the line
// that was its coordinator of the moment.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "address/address.h"
#include "bytes/byte_rules.h"
#include "fuzz_support.h"
#include "io/output_stream.h"
#include "nodelist/entry.h"
#include "nodelist/nodelist_run.h"
#include "program/program_run.h"

namespace {

using uptree::Address;
using uptree::trimmed;
using uptree::fuzz::linesOf;
using uptree::fuzz::require;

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
  if (status == uptree::program::kStatusUsageError) {
    require(lines.size() == 1 && lines[0].ends_with(kSeeUsage), "not one usage error");
  }
}

// The lines of the nodelist as the program numbers them: a line ends with LF, CR LF, or a CR
// that no LF follows.
std::vector<std::string_view> nodelistLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

// The nodelist with the system field of every line of four fields or more made "L<line>",
// and its line ends kept.
std::string numberedBySystem(std::string_view text) {
  std::string numbered;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view line = text.substr(0, end);
    ++number;
    const std::size_t second = line.find(',');
    const std::size_t third =
        second == std::string_view::npos ? second : line.find(',', second + 1);
    const std::size_t fourth = third == std::string_view::npos ? third : line.find(',', third + 1);
    if (fourth == std::string_view::npos) {
      numbered += line;
    } else {
      numbered += line.substr(0, third + 1);
      numbered += "L" + std::to_string(number);
      numbered += line.substr(fourth);
    }
    const bool crLf =
        end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    const std::size_t ending = end == text.size() ? 0 : (crLf ? 2 : 1);
    numbered += text.substr(end, ending);
    text.remove_prefix(end + ending);
  }
  return numbered;
}

// The coordinator of the moment of each entry line, as the nodelist gives it: the line number
// of a zone, region, net's host or hub, or for a point list's entries the boss's address.
struct Uplink {
  enum class Kind { none, line, boss, zone } kind = Kind::none;
  std::size_t line = 0;
  Address boss;
};

struct NodelistModel {
  std::vector<Uplink> uplinks;   // by line number, from 1
  std::vector<bool> isZoneLine;  // by line number
};

NodelistModel modelOf(std::string_view text) {
  using uptree::nodelist::Keyword;
  const std::vector<std::string_view> lines = nodelistLines(text);
  NodelistModel model{std::vector<Uplink>(lines.size() + 1), std::vector<bool>(lines.size() + 1)};
  Uplink zone, region, net, hub, boss;
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    uptree::nodelist::Entry entry;
    uptree::nodelist::LineFault fault{};
    const auto kind = uptree::nodelist::readLine(lines[number - 1], entry, fault);
    if (kind == uptree::nodelist::LineKind::blank || kind == uptree::nodelist::LineKind::comment)
      continue;
    const Uplink here{Uplink::Kind::line, number, Address()};
    Uplink& uplink = model.uplinks[number];
    switch (entry.keyword) {
      case Keyword::zone:
        model.isZoneLine[number] = true;
        uplink.kind = Uplink::Kind::zone;
        zone = net = here;
        region = hub = boss = Uplink{};
        break;
      case Keyword::region:
        uplink = zone;
        region = net = here;
        hub = boss = Uplink{};
        break;
      case Keyword::host:
        uplink = region.kind != Uplink::Kind::none ? region : zone;
        net = here;
        hub = boss = Uplink{};
        break;
      case Keyword::hub:
        uplink = net;
        hub = here;
        boss = Uplink{};
        break;
      case Keyword::boss:
        boss = kind == uptree::nodelist::LineKind::entry
                   ? Uplink{Uplink::Kind::boss, 0, entry.boss}
                   : Uplink{Uplink::Kind::line, number, Address()};
        break;
      case Keyword::node:
        uplink = boss.kind != Uplink::Kind::none  ? boss
                 : hub.kind != Uplink::Kind::none ? hub
                                                  : net;
        break;
      case Keyword::point:
        uplink = boss;
        break;
      case Keyword::unknown:
        break;
    }
  }
  return model;
}

// The line that wrote each address of the numbered nodelist, from the info list of its run;
// an entry of any other file named among the options has a word of its own and no line here.
std::map<Address, std::size_t> linesOfInfo(std::string_view info) {
  std::map<Address, std::size_t> lines;
  for (std::string_view line : linesOf(info)) {
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(blank + 1);
    if (word.size() < 2 || word.size() > 12 || word[0] != 'L' ||
        !std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    lines[addressOf(line.substr(0, blank))] = std::stoul(std::string(word.substr(1)));
  }
  return lines;
}

void checkCoordinators(std::string_view links, const NodelistModel& model,
                       const std::map<Address, std::size_t>& lineOf) {
  for (std::string_view link : linesOf(links)) {
    const std::size_t blank = link.find(' ');
    const Address uplink = addressOf(link.substr(0, blank));
    const Address downlink = addressOf(link.substr(blank + 1));
    if (lineOf.count(uplink) == 0 || lineOf.count(downlink) == 0) continue;
    const std::size_t uplinkLine = lineOf.at(uplink);
    const Uplink& expected = model.uplinks.at(lineOf.at(downlink));
    switch (expected.kind) {
      case Uplink::Kind::none:
        require(false, "an entry written with no coordinator of the moment");
        break;
      case Uplink::Kind::line:
        require(uplinkLine == expected.line, "an entry under a line not its coordinator's");
        break;
      case Uplink::Kind::boss:
        require(uplink == expected.boss, "a point under another entry than its boss");
        break;
      case Uplink::Kind::zone:
        require(model.isZoneLine.at(uplinkLine), "a zone under an entry that is not a zone's");
        break;
    }
  }
}

// Runs uptree-nodelist over `argv`; its standard output goes into `out`.
int runProgram(const std::vector<std::string>& words, std::string& out, std::string& err) {
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  uptree::OutputStream outStream(out);
  uptree::OutputStream errStream(err);
  return uptree::nodelist::runUptreeNodelist(static_cast<int>(argv.size()), argv.data(), outStream,
                                             errStream);
}

std::string contentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(file), {}};
}

// True when the second run would not read what the first read with the lines numbered: an
// option word may choose the info list's field, or name a file of the scratch folder, which
// the second run writes.
bool secondRunDiffers(const std::vector<std::string>& options, std::string_view folder) {
  return std::any_of(options.begin(), options.end(), [folder](const std::string& word) {
    return (!word.empty() && word[0] == '-' && word.find('w') != std::string::npos) ||
           word.find(folder) != std::string::npos;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = uptree::fuzz::splitParts(uptree::fuzz::asText(data, size), 2);
  const auto& folder = uptree::fuzz::ScratchFolder::instance();
  const std::string nodelist = folder.write("nodelist", parts[1]);
  const std::string info = folder.write("info", "");
  const std::vector<std::string> options = optionWords(parts[0]);
  std::vector<std::string> words = {"uptree-nodelist", "-i", info};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(nodelist);

  std::string out;
  std::string err;
  const int status = runProgram(words, out, err);
  require(status >= 0 && status <= 2, "a status other than 0, 1 and 2");
  require((status == 0) == err.empty() || status == 2, "status 1 without a line, or 0 with one");
  checkErr(err, status);
  if (status == uptree::program::kStatusUsageError) {
    require(out.empty(), "output after a usage error");
    return 0;
  }
  if (out.substr(0, 16) == "uptree-nodelist ") {
    require(out.find("\nUsage: uptree-nodelist ") != std::string::npos, "not the usage text");
    return 0;
  }
  const Coordinators known{numbersOf(parts[1], "hub"), numbersOf(parts[1], "region")};
  checkInfo(contentOf(info), checkLinks(out, known));
  if (secondRunDiffers(options, nodelist.substr(0, nodelist.rfind('/')))) return 0;

  const std::string numbered = folder.write("numbered", numberedBySystem(parts[1]));
  const std::string numberedInfo = folder.write("numbered-info", "");
  words = {"uptree-nodelist", "-i", numberedInfo, "-w", "system"};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(numbered);
  std::string numberedOut;
  std::string numberedErr;
  runProgram(words, numberedOut, numberedErr);
  require(numberedOut == out, "a tree that depends on the system field");
  checkCoordinators(out, modelOf(parts[1]), linesOfInfo(contentOf(numberedInfo)));
  return 0;
}
