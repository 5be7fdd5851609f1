/*
 * Checks what the program's parts produce and aborts through reportFinding at the first rule that
 * fails. Text is checked by consuming a view from the front: small helpers take a number, a
 * character or a quoted item and leave the rest for the next step. checkTree walks the tree by its
 * links, then has it drawn and passes the text to checkDrawing, which rebuilds the structure from
 * the lines alone, so the two views of one tree are tested against each other. The scratch folder
 * is the one state shared between calls; it is made on first use and lasts for the process.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "io/output_stream.h"
#include "mail/read_mail.h"
#include "mail/record_writer.h"
#include "output/tree_printer.h"
#include "reading/byte_stream.h"
#include "support/drawing_segments.h"

namespace uptree::fuzz {

namespace {

using testing::kBlank;
using testing::kBranch;
using testing::kLastBranch;
using testing::kStem;

// Both line ends belong to the separator, so a "==" on the very first line does not split, and
// neighbouring separators cannot share a line end: "a\n==\n==\nb" gives "a" and "==\nb".
constexpr std::string_view kSeparator = "\n==\n";

void removeScratchFolder() {
  // The overload with an error code keeps a failed removal from throwing inside an exit handler,
  // which would terminate the process.
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder::instance().path(), ignored);
}

// Takes a decimal number, with a minus sign if there is one, off the front. When there is no
// number, or it does not fit 32 bits, the text stays as it was: "-1:0" gives -1 and leaves ":0".
std::optional<std::int32_t> takeNumber(std::string_view& text) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool takeChar(std::string_view& text, char expected) {
  if (text.empty() || text.front() != expected) return false;
  text.remove_prefix(1);
  return true;
}

// A display name: zone:net/node.point, then one blank and a word when the node has info text.
// The name must read back to exactly what the formatter makes of its parts.
Address checkName(std::string_view name) {
  std::string_view rest = name;
  auto zone = takeNumber(rest);
  // Each step runs only if the one before succeeded, and a failure leaves all later numbers empty.
  // Testing `point` alone therefore vouches for all four.
  bool numbersRead = zone && takeChar(rest, ':');
  auto net = numbersRead ? takeNumber(rest) : std::nullopt;
  numbersRead = net && takeChar(rest, '/');
  auto node = numbersRead ? takeNumber(rest) : std::nullopt;
  numbersRead = node && takeChar(rest, '.');
  auto point = numbersRead ? takeNumber(rest) : std::nullopt;
  require(point.has_value(), "a line does not show zone:net/node.point");
  std::string_view info;
  if (!rest.empty()) {
    require(takeChar(rest, ' ') && !rest.empty(), "an info text does not follow one blank");
    // A second blank after the first also ends up here, as whitespace within the info text.
    require(std::none_of(rest.begin(), rest.end(), isWhitespace), "an info text holds whitespace");
    info = rest;
  }
  Address key{*zone, *net, *node, *point};
  // Parsing alone is too lenient, since "007" reads as 7; comparing with the formatter's text
  // rejects every other spelling of the same address.
  require(nameOf(key, info) == name, "a name differs from the formatter's text for its address");
  return key;
}

}  // namespace

void reportFinding(std::string_view what) {
  std::fprintf(stderr, "uptree fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
  // Aborting skips the exit handlers, so the scratch folder and its files remain after a finding.
  std::abort();
}

// Never destroyed, so that the removal at exit still knows the folder's name.
ScratchFolder& ScratchFolder::instance() {
  static ScratchFolder* folder = new ScratchFolder;
  return *folder;
}

ScratchFolder::ScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp then replaces the six X in place, so `path_` holds
  // the real folder name afterwards.
  path_ = std::string(base && *base ? base : "/tmp") + "/uptree-fuzz-XXXXXX";
  require(::mkdtemp(path_.data()) != nullptr, "cannot make a scratch folder");
  std::atexit(removeScratchFolder);
}

std::string ScratchFolder::write(std::string_view name, std::string_view content) const {
  std::string file = path_ + "/" + std::string(name);
  // Truncating matters because targets reuse the same file names: a shorter input must not keep
  // the tail of a longer one. The stream closes on return, before the caller opens the path.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  require(out.good(), "cannot write a scratch file");
  return file;
}

std::vector<std::string_view> splitParts(std::string_view input, std::size_t maxParts) {
  std::vector<std::string_view> parts;
  // One slot stays reserved for the remainder: with `maxParts` 2, "a\n==\nb\n==\nc" gives "a" and
  // "b\n==\nc". The parts are views into `input` and live no longer than its bytes.
  while (parts.size() + 1 < maxParts) {
    std::size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(input);
  parts.resize(maxParts);
  return parts;
}

void checkTree(LinkTree& tree) {
  require(tree.hasRoot(), "the tree has no root");
  tree.orderChildLists();
  std::vector<bool> reached(tree.size(), false);
  std::size_t reachedCount = 0;
  // An explicit stack instead of recursion, so a tree that is one long chain cannot exhaust the
  // call stack.
  std::vector<NodeId> pending{tree.root()};
  while (!pending.empty()) {
    NodeId id = pending.back();
    pending.pop_back();
    // Must come before `reached` is indexed with the id.
    require(id < tree.size(), "a child link leads outside the tree");
    require(!reached[id], "a node is reached twice");
    reached[id] = true;
    ++reachedCount;
    require(tree.find(tree.address(id)) == id, "a node is not found by its own address");
    std::optional<Address> previous;
    std::size_t children = 0;
    for (NodeId child = tree.firstChild(id); child != kNoNode; child = tree.nextSibling(child)) {
      // A node cannot be its own child, so a list holds at most size - 1 nodes; the count ends the
      // loop even if the sibling links form a ring.
      require(child < tree.size() && ++children < tree.size(), "a child list runs away");
      Address key = tree.address(child);
      require(!previous || *previous < key, "a child list is not strictly ascending");
      previous = key;
      pending.push_back(child);
    }
  }
  // No node was counted twice, so equal numbers mean that every node hangs somewhere below the
  // root.
  require(reachedCount == tree.size(), "the walk from the root misses nodes");
  std::vector<Address> drawn = checkDrawing(drawingOf(tree));
  require(drawn.size() == tree.size(), "the drawing does not have one line per node");
}

namespace {

constexpr std::string_view kStopped = ": reading stopped at '";

// Upper case only: "\x1a" in a stop line is a finding, "\x1A" is not.
bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Takes the quoted item up to its closing quote; returns the bytes it stands for.
std::size_t takeQuotedItem(std::string_view& text) {
  std::size_t bytes = 0;
  // Stops at the closing quote without taking it; the caller does that, and so notices when the
  // quote is missing.
  while (!text.empty() && text.front() != '\'') {
    if (text.front() == '\\') {
      require(text.size() >= 4 && text[1] == 'x' && isHexDigit(text[2]) && isHexDigit(text[3]),
              "a quoted item has a backslash that is no \\xHH");
      text.remove_prefix(4);
    } else {
      // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
      // 0x7E.
      require(text.front() >= 0x21 && text.front() <= 0x7E, "a quoted item shows a raw byte");
      text.remove_prefix(1);
    }
    ++bytes;
    // Dots count as the mark of a shortened item only right after the fortieth byte; anywhere else
    // they are bytes of the item. An escape such as \x1A is one byte here, though it takes four
    // characters.
    if (bytes == 40 && text.substr(0, 3) == "...") text.remove_prefix(3);
  }
  require(bytes <= 40, "a quoted item is longer than 40 bytes");
  return bytes;
}

}  // namespace

// Strips the line piece by piece, as in "uptree: /tmp/x/links:3: reading stopped at 'abc': not an
// address", until only the reason is left to compare.
void checkStopLine(std::string_view line, std::string_view reader) {
  require(line.substr(0, reader.size()) == reader, "a stop line does not name its reader");
  line.remove_prefix(reader.size());
  require(takeChar(line, ':'), "a stop line has no ':' behind the file name");
  std::optional<std::int32_t> number = takeNumber(line);
  require(number && *number >= 1, "a stop line has no line number from 1");
  require(line.substr(0, kStopped.size()) == kStopped, "a stop line is not worded as one");
  line.remove_prefix(kStopped.size());
  require(takeQuotedItem(line) > 0, "a stop line quotes no item");
  require(takeChar(line, '\'') && takeChar(line, ':') && takeChar(line, ' '),
          "a stop line's item is not followed by \"': \"");
  require(line == "not an address" || line == "cut off by the end of the file" ||
              line == "no downlink follows" || line == "no word follows",
          "a stop line gives an unknown reason");
}

bool isStopLine(std::string_view line, std::string_view argv0) {
  if (line.substr(0, argv0.size()) != argv0) return false;
  std::size_t stopped = line.find(kStopped, argv0.size());
  if (stopped == std::string_view::npos) return false;
  // Searching backwards from the wording finds the colon before the line number, so colons in the
  // file name do no harm. All that precedes it is taken as the reader. A line with the wording but
  // a malformed rest aborts instead of giving false.
  std::size_t colon = line.rfind(':', stopped - 1);
  require(colon != std::string_view::npos, "a stop line has no line number");
  checkStopLine(line, line.substr(0, colon));
  return true;
}

void checkOnlyStopLine(std::string_view err, std::string_view reader) {
  if (err.empty()) return;
  // The first line end being the last byte proves that there is exactly one line.
  require(err.back() == '\n' && err.find('\n') == err.size() - 1,
          "a reader writes more than the line that says where it stopped");
  err.remove_suffix(1);
  checkStopLine(err, reader);
}

std::string drawingOf(LinkTree& tree) {
  tree.orderChildLists();
  std::string drawing;
  {
    // The block ends the stream before the string is returned; there is no explicit flush, so the
    // function relies on the stream's destructor.
    OutputStream out(drawing);
    printTree(out, tree);
  }
  return drawing;
}

std::vector<Address> checkDrawing(std::string_view drawing) {
  require(!drawing.empty() && drawing.back() == '\n', "the drawing does not end with a line end");
  // levels[d - 1] is the node drawn last at depth d among the current line's ancestors and
  // their siblings, and whether its segment announced a later sibling.
  struct Level {
    Address key;
    bool hasMore;
  };
  // The root has no entry, so the size equals the depth of the line above.
  std::vector<Level> levels;
  std::vector<Address> keys;
  while (!drawing.empty()) {
    std::size_t end = drawing.find('\n');
    std::string_view line = drawing.substr(0, end);
    drawing.remove_prefix(end + 1);
    std::vector<std::string_view> segments;
    // A name begins with a digit or a minus sign, so the leading blank tells a segment from the
    // name.
    while (line.size() >= 3 && line.front() == ' ') {
      segments.push_back(line.substr(0, 3));
      line.remove_prefix(3);
    }
    Address key = checkName(line);
    keys.push_back(key);
    std::size_t depth = segments.size();
    if (keys.size() == 1) {
      require(depth == 0, "the first line is not the root's");
      continue;
    }
    require(depth >= 1, "a second line at the root's depth");
    require(depth <= levels.size() + 1, "a line is more than one level below the line above");
    // Lists deeper than this line are finished, and the last node of each must have been drawn as
    // such. Afterwards the size is either `depth` or `depth` - 1.
    for (; levels.size() > depth; levels.pop_back())
      require(!levels.back().hasMore, "a child list ends behind a branch segment");
    // The last segment is the node's own; those before it belong to its ancestors. At depth 3,
    // columns 0 and 1 are compared with levels[0] and levels[1].
    for (std::size_t column = 0; column + 1 < depth; ++column)
      require(segments[column] == (levels[column].hasMore ? kStem : kBlank),
              "a prefix segment does not match its ancestor");
    bool hasMore = segments.back() == kBranch;
    require(hasMore || segments.back() == kLastBranch, "a node's own segment is no branch");
    // An entry at this depth is the preceding sibling and gets replaced; otherwise the line is the
    // first child of the node above.
    if (levels.size() == depth) {
      require(levels.back().hasMore, "a sibling follows a last branch");
      require(levels.back().key < key, "siblings are not strictly ascending");
      levels.back() = {key, hasMore};
    } else {
      levels.push_back({key, hasMore});
    }
  }
  // No further line closes the lists still open at the end, so the rule for finished lists is
  // applied to them here.
  for (const Level& level : levels)
    require(!level.hasMore, "the drawing ends behind a branch segment");
  // Ascending siblings rule out duplicates within one list only. A sorted copy brings equal
  // addresses from different lists together, while `keys` keeps the drawing order for the caller.
  std::vector<Address> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  require(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(),
          "two lines show the same address");
  return keys;
}

// The views point into `text`. Empty text gives no lines, and a blank line gives an empty view.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    require(end != std::string_view::npos, "output does not end with a line end");
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

namespace {

bool isDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

void checkRecordLine(std::string_view line) {
  std::vector<std::string_view> words;
  // Running up to and including the size keeps an empty word behind a trailing blank: "ab 1 "
  // splits into "ab", "1" and "", and the empty path word is then a finding.
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  require(words.size() >= 3, "a record without a path");
  const std::string_view tag = words[0];
  require(tag.size() >= 2 && !isDigit(tag[0]) && tag[0] != '.' && tag[0] != '/' && tag[0] != ':',
          "a tag that continues the path before it");
  // The range runs from tab to carriage return; a blank cannot occur, since the line was split at
  // blanks.
  for (char byte : tag) require(byte < '\t' || byte > '\r', "whitespace inside a tag");
  // all_of holds for an empty word, hence the separate test.
  require(std::all_of(words[1].begin(), words[1].end(), isDigit) && !words[1].empty(),
          "a message number that is not decimal");
  for (std::size_t i = 2; i < words.size(); ++i) {
    require(!words[i].empty() && isDigit(words[i][0]), "a path word that is no address");
  }
}

}  // namespace

void checkMailRead(const std::string& name) {
  std::string records;
  std::string lines;
  bool faulty = false;
  {
    // The inner block destroys the writer and the diagnostics before the streams they write to,
    // and the streams before both strings are examined. The fault flag has to be copied out while
    // the diagnostics still exist.
    OutputStream out(records);
    OutputStream err(lines);
    mail::Diagnostics diagnostics(err);
    mail::RecordWriter writer(out);
    mail::readMailFile(name, mail::AreaFilter(), writer, diagnostics);
    faulty = diagnostics.anyFault();
  }
  for (std::string_view line : linesOf(records)) checkRecordLine(line);
  for (std::string_view line : linesOf(lines)) {
    require(line.starts_with("uptree-paths: "), "a message without the program's name");
  }
  // Holds in both directions: a fault without a line is a finding, and so is a line without a
  // fault.
  require(faulty == !lines.empty(), "status 1 exactly when a line is written");
}

}  // namespace uptree::fuzz
