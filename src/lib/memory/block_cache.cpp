/*
 * Serves blocks from a table of pieces, each idle or handed out, and maps fresh memory when no
 * idle piece fits. Allocation may split a piece, and release merges it with idle neighbours, which
 * keeps whole mappings recognisable when idle memory is given back. All of this relies on a
 * mapping's pieces staying adjacent in the table.
 */
#include "memory/block_cache.h"

namespace uptree {

void* BlockCache::allocate(std::size_t bytes) {
  if (void* block = carve(bytes)) return block;
  releaseIdle();
  return mapFresh(bytes);
}

void BlockCache::release(void* block, std::size_t bytes) {
  std::size_t at = 0;
  while (at < count_ && (pieces_[at].begin != block || pieces_[at].idle)) ++at;
  // A block mapped while the table was full has no piece and goes straight back to the system.
  if (at == count_) {
    unmap_(block, bytes);
    return;
  }
  pieces_[at].idle = true;
  // The next piece merges first, while `at` still names this one; merging into the previous piece
  // erases `at`.
  if (at + 1 < count_ && sameMapping(at, at + 1) && pieces_[at + 1].idle) mergeWithNext(at);
  if (at > 0 && sameMapping(at - 1, at) && pieces_[at - 1].idle) mergeWithNext(at - 1);
}

void* BlockCache::carve(std::size_t bytes) {
  std::size_t best = count_;
  for (std::size_t at = 0; at < count_; ++at) {
    const Piece& piece = pieces_[at];
    if (piece.idle && piece.size >= bytes && (best == count_ || piece.size < pieces_[best].size))
      best = at;
  }
  if (best == count_) return nullptr;
  // From a 1000-byte piece, a request for 100 takes 128 and leaves 872 idle; one for 990 rounds up
  // to 1024, past the end, and takes the piece whole.
  const std::size_t front = (bytes + kPieceAlignment - 1) / kPieceAlignment * kPieceAlignment;
  Piece& piece = pieces_[best];
  if (piece.size > front && count_ < kCapacity) {
    insert(best + 1, {piece.begin + front, piece.size - front, piece.mapping, true});
    piece.size = front;
  }
  piece.idle = false;
  return piece.begin;
}

void* BlockCache::mapFresh(std::size_t bytes) {
  char* block = static_cast<char*>(map_(bytes));
  if (block && count_ < kCapacity) insert(count_, {block, bytes, block, false});
  return block;
}

bool BlockCache::releaseIdle() {
  bool unmapped = false;
  // Runs backwards, so that an erase shifts only entries already visited.
  for (std::size_t at = count_; at-- > 0;) {
    const Piece& piece = pieces_[at];
    if (!piece.idle) continue;
    if (isWholeMapping(at)) {
      unmap_(piece.begin, piece.size);
      erase(at);
      unmapped = true;
    } else {
      discard_(piece.begin, piece.size);
    }
  }
  return unmapped;
}

// Idle pieces beside one another are always merged, so an idle mapping is a single piece.
bool BlockCache::isWholeMapping(std::size_t at) const {
  return (at == 0 || !sameMapping(at - 1, at)) && (at + 1 == count_ || !sameMapping(at, at + 1));
}

bool BlockCache::sameMapping(std::size_t at, std::size_t next) const {
  return pieces_[at].mapping == pieces_[next].mapping;
}

void BlockCache::mergeWithNext(std::size_t at) {
  pieces_[at].size += pieces_[at + 1].size;
  erase(at + 1);
}

void BlockCache::insert(std::size_t at, const Piece& piece) {
  // Copies from the end down, so that no entry is overwritten before it has moved.
  for (std::size_t moved = count_; moved > at; --moved) pieces_[moved] = pieces_[moved - 1];
  pieces_[at] = piece;
  ++count_;
}

void BlockCache::erase(std::size_t at) {
  for (std::size_t moved = at; moved + 1 < count_; ++moved) pieces_[moved] = pieces_[moved + 1];
  --count_;
}

}  // namespace uptree
