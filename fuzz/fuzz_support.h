#pragma once

// What the fuzz targets share: input files in a scratch folder, the split of one fuzz input
// into parts, and the checks of a tree and of its drawing. A failed check prints what broke
// and aborts, which libFuzzer reports as a finding with the input that caused it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "address/address.h"
#include "tree/link_tree.h"

namespace uptree::fuzz {

[[noreturn]] void reportFinding(std::string_view what);
inline void require(bool holds, std::string_view what) {
  if (!holds) reportFinding(what);
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of the process's own below $TMPDIR (or /tmp), removed with its files at exit.
class ScratchFolder {
 public:
  static ScratchFolder& instance();
  const std::string& path() const { return path_; }
  // Replaces the content of the file `name` in the folder and returns the file's full path.
  std::string write(std::string_view name, std::string_view content) const;

 private:
  ScratchFolder();
  std::string path_;
};

// The lines of a program's output, each without its line end; output whose last line has none
// is a finding.
std::vector<std::string_view> linesOf(std::string_view text);

// The parts of a fuzz input separated by lines that hold "==" alone, at most `maxParts`; the
// last part keeps any further separators. Parts missing at the end are empty.
std::vector<std::string_view> splitParts(std::string_view input, std::size_t maxParts);

// Orders the child lists, walks the tree from its root and checks that every child list is strictly
// ascending, that each node is reached exactly once and found again by its address, that the walk
// reaches tree.size() nodes, and that the drawing passes checkDrawing with one line per node.
void checkTree(LinkTree& tree);

// Checks a drawing line by line: the root first and alone at depth 0, each line's segments
// consistent with the lines above it, every name well formed, siblings strictly ascending and
// no address twice. Returns the addresses in drawing order.
std::vector<Address> checkDrawing(std::string_view drawing);

// Checks a line (without its line end) that says where a reader stopped:
// "<reader>:<line>: reading stopped at '<item>': <reason>", where <reader> is the argv0 and
// file name part, e.g. "uptree: /tmp/x/links", and the line number counts from 1. The item shows
// at most 40 bytes, each as itself (0x21-0x7E but ' and \) or as \xHH in upper case, followed
// by "..." only when there are 40; the reason is one of the four.
void checkStopLine(std::string_view line, std::string_view reader);
// True when `line`, a line of the run whose program argument is `argv0`, has the shape of a
// reading-stopped line of some file, then checked whole. The wording is looked for behind
// `argv0` only, since the argument may hold it too.
bool isStopLine(std::string_view line, std::string_view argv0);
// Checks standard error of a reader that reports nothing but where it stopped: empty, or that one
// line of `reader`.
void checkOnlyStopLine(std::string_view err, std::string_view reader);

// Reads `name` as uptree-paths reads a FILE argument and checks what comes out: every record
// line is "<tag> <number> <path>" with a tag that cannot continue the path before it, a
// decimal number and path words that begin with a digit; every line on standard error begins
// with "uptree-paths: "; and the run counts as faulty exactly when such a line was written.
void checkMailRead(const std::string& name);

// The drawing of `tree`, its child lists ordered first, as printTree writes it.
std::string drawingOf(LinkTree& tree);

}  // namespace uptree::fuzz
