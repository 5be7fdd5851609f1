#pragma once

// The batches in which the link list and the path file hand their links on to the tree.

#include <cstddef>
#include <vector>

#include "tree/link_tree.h"

namespace uptree {

struct LinkBatch {
  // Links a batch takes before it is sent on. The reading thread writes a batch where the
  // adding thread read one a ring of buffers before, and a write to a cache line that the other
  // processor still holds waits for it to let go of the line. With 4096 links (128 KiB) in each
  // of the ring's 16 buffers, 2 MiB, more than a processor's own cache holds, the adding side
  // has let go of most lines by the time they come round again (FidoNet -f: the reading thread
  // busy for 40 ms beside the adding one with a ring of 256 KiB, 19 ms with this one; 16 ms
  // alone).
  static constexpr std::size_t kLinks = 4096;

  std::vector<Link> links;
  // When not 0: the nodes the tree makes room for once the batch's links are in.
  std::size_t expectedNodes = 0;

  bool full() const { return links.size() >= kLinks; }
  void clear() {
    links.clear();
    expectedNodes = 0;
  }
};

// Adds the batch's links one after another, calling `refused(link, result)` for each refused
// link before the next is added, then makes the room the batch asks for.
template <typename Refused>
void addBatch(LinkTree& tree, const LinkBatch& batch, Refused&& refused) {
  tree.addLinks(batch.links, refused);
  if (batch.expectedNodes != 0) tree.expectNodes(batch.expectedNodes);
}

}  // namespace uptree
