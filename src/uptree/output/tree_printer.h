#pragma once

// The drawing: one line per node, the root first, each node followed by its whole subtree,
// children in ascending address order, indented with code page 437 box-drawing segments.

#include <cstddef>
#include <cstdint>

#include "io/output_stream.h"
#include "tree/link_tree.h"

namespace uptree {

// How a large drawing is shared with a second thread: the lines go in chunks of `chunkLines`,
// every other chunk formatted by the second thread into one of a few buffers of `bufferBytes`,
// which the calling thread writes out in its turn. Only trees of `minimumNodes` nodes and more,
// to a stream that is not written line by line, and where a second processor can run the
// thread; the bytes written are the same either way.
struct DrawingShare {
  std::size_t minimumNodes = std::size_t{1} << 16;
  std::uint32_t chunkLines = 4096;
  std::size_t bufferBytes = std::size_t{1} << 19;
};

// Writes the drawing of a tree that has its root, its child lists ordered, to `out`.
OutputStream& printTree(OutputStream& out, const LinkTree& tree, const DrawingShare& share = {});

}  // namespace uptree
