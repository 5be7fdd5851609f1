#pragma once

// The batches in which the link list and the path file hand their links on to the tree.

#include <cstddef>
#include <vector>

#include "tree/link_tree.h"

namespace uptree {

struct LinkBatch {
  // Links a batch takes before it is sent on: enough that handing it over costs little beside
  // adding its links, few enough that the batches in hand stay in the processor's caches.
  static constexpr std::size_t kLinks = 1024;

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
