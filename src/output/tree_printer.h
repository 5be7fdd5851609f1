#pragma once

// The drawing: one line per node, the root first, each node followed by its whole subtree,
// children in ascending address order, indented with code page 437 box-drawing segments.

#include "io/output_stream.h"
#include "tree/link_tree.h"

namespace uptree {

// Writes the drawing of a tree that has its root, its child lists ordered, to `out`.
OutputStream& printTree(OutputStream& out, const LinkTree& tree);

}  // namespace uptree
