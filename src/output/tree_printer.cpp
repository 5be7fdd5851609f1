#include "output/tree_printer.h"

#include <string>
#include <vector>

namespace uptree {

namespace {

// Raw code page 437 bytes: light vertical and right, light up and right, light vertical.
constexpr std::string_view kBranch = "\x20\xC3\x20";
constexpr std::string_view kLastBranch = "\x20\xC0\x20";
constexpr std::string_view kStem = "\x20\xB3\x20";
constexpr std::string_view kBlank = "\x20\x20\x20";

class TreeDrawing {
 public:
  TreeDrawing(OutputStream& out, LinkTree& tree) : out_(out), tree_(tree) {}

  // Depth first without recursion: `pending_` holds, for every level below the root, the next
  // sibling still to draw there; `prefix_` is the indentation of that deepest level.
  void draw() {
    writeNode(tree_.root(), {});
    pushLevel(tree_.firstChild(tree_.root()));
    while (!pending_.empty()) {
      NodeId node = pending_.back();
      if (node == kNoNode) {
        popLevel();
        continue;
      }
      NodeId next = tree_.nextSibling(node);
      pending_.back() = next;
      bool hasMore = next != kNoNode;
      out_.write(prefix_);
      writeNode(node, hasMore ? kBranch : kLastBranch);
      NodeId firstChild = tree_.firstChild(node);
      if (firstChild != kNoNode) {
        prefix_ += hasMore ? kStem : kBlank;
        pushLevel(firstChild);
      }
    }
  }

 private:
  void writeNode(NodeId node, std::string_view segment) {
    name_.assign(segment);
    tree_.appendName(name_, node);
    out_.writeLine(name_);
  }
  void pushLevel(NodeId first) {
    if (first != kNoNode) pending_.push_back(first);
  }
  void popLevel() {
    pending_.pop_back();
    if (!pending_.empty()) prefix_.resize(prefix_.size() - kStem.size());
  }

  OutputStream& out_;
  LinkTree& tree_;
  std::vector<NodeId> pending_;
  std::string prefix_;
  std::string name_;
};

}  // namespace

OutputStream& printTree(OutputStream& out, OutputStream& err, LinkTree& tree) {
  err.writeLine("printing tree");
  TreeDrawing(out, tree).draw();
  return out;
}

}  // namespace uptree
