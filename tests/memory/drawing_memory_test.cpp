// The drawing takes all the memory it needs before it writes its first byte, so a run that
// runs out of memory while drawing has written nothing of the drawing. Every request for
// memory made in this test binary is counted: however deep the tree, drawing it makes the same
// requests, none of them for a deeper prefix or a longer stack.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>

#include "io/output_stream.h"
#include "output/tree_printer.h"
#include "support/null_device.h"
#include "tree/link_tree.h"

namespace {
std::size_t memoryRequests = 0;
}

void* operator new(std::size_t size) {
  ++memoryRequests;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace uptree {
namespace {

// A chain `depth` links deep with a few siblings at every level, so that the prefix carries
// both stems and blanks and the walk's stack grows to the full depth.
LinkTree deepTree(int depth) {
  LinkTree tree;
  tree.setRoot(Address(1, 1, 0, 0));
  for (int level = 1; level <= depth; ++level) {
    tree.addLink(Address(1, 1, level - 1, 0), Address(1, 1, level, 0));
    tree.addLink(Address(1, 1, level - 1, 0), Address(1, 1, level, 1));
  }
  return tree;
}

std::size_t requestsWhileDrawing(int depth) {
  LinkTree tree = deepTree(depth);
  tree.orderChildLists();
  int nowhere = ::open(testing::nullDevice().c_str(), O_WRONLY);
  std::size_t drawn;
  {
    OutputStream out(nowhere);
    std::size_t before = memoryRequests;
    printTree(out, tree);
    out.flush();
    drawn = memoryRequests - before;
  }
  ::close(nowhere);
  return drawn;
}

TEST(DrawingMemory, RequestsDoNotGrowWithTheDepthOfTheTree) {
  EXPECT_EQ(requestsWhileDrawing(10), requestsWhileDrawing(5000));
}

}  // namespace
}  // namespace uptree
