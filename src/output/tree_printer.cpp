#include "output/tree_printer.h"

#include <algorithm>
#include <string>

namespace uptree {

namespace {

// Raw code page 437 bytes: light vertical and right, light up and right, light vertical.
constexpr std::string_view kBranch = "\x20\xC3\x20";
constexpr std::string_view kLastBranch = "\x20\xC0\x20";
constexpr std::string_view kStem = "\x20\xB3\x20";
constexpr std::string_view kBlank = "\x20\x20\x20";
constexpr std::size_t kSegmentSize = 3;

class TreeDrawing {
 public:
  TreeDrawing(OutputStream& out, const LinkTree& tree) : out_(out), tree_(tree) {}

  // The drawing takes all its memory before its first byte: when memory runs out, nothing of
  // it has been written.
  void draw() {
    prefix_.reserve(kSegmentSize * tree_.size());
    LinkTree::Walk walk = tree_.walkDepthFirst();
    for (WalkStep step; walk.next(step);) drawLine(step);
  }

 private:
  // `prefix_` holds one stem or blank segment for every level from 1 down to the node last
  // drawn; a node at depth d keeps the first d - 1 of them.
  void drawLine(const WalkStep& step) {
    std::string_view segment;
    if (step.depth > 0) {
      prefix_.resize(kSegmentSize * (step.depth - 1));
      out_.write(prefix_);
      segment = step.hasLaterSibling ? kBranch : kLastBranch;
      prefix_ += step.hasLaterSibling ? kStem : kBlank;
    }
    const Address& address = tree_.address(step.node);
    std::string_view info = tree_.info(step.node);
    out_.writeFormatted(kSegmentSize + maxNameLength(info), [&](char* end) {
      return writeName(std::copy(segment.begin(), segment.end(), end), address, info);
    });
    out_.endLine();
  }

  OutputStream& out_;
  const LinkTree& tree_;
  std::string prefix_;
};

}  // namespace

OutputStream& printTree(OutputStream& out, const LinkTree& tree) {
  TreeDrawing(out, tree).draw();
  return out;
}

}  // namespace uptree
