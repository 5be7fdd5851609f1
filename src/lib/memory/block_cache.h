#pragma once

// The mappings behind large blocks, kept when their blocks are released: a later request is
// carved from memory that is mapped and faulted in already instead of from fresh pages, which
// the system has to clear first. A request takes the front of the smallest idle piece that
// holds it, rounded up to a cache line, and the rest stays idle (a mapping stays whole, so its
// huge pages do not depend on where its pieces begin); a released piece joins the idle pieces
// beside it in its mapping. Only a request that no idle piece holds maps fresh memory.
//
// Idle memory must not stay resident where it raises the run's peak: before fresh memory is
// mapped, and whenever releaseIdle() is called, every mapping that is idle as a whole is given
// back and the pages of the idle pieces of the others are discarded (they keep their place,
// and the system clears them again when they are touched). Mappings are unmapped whole, never
// in part: not every system can unmap part of one.

#include <array>
#include <cstddef>

namespace uptree {

class BlockCache {
 public:
  using Map = void* (*)(std::size_t bytes);
  using Unmap = void (*)(void* block, std::size_t bytes);
  // Gives back the pages within [begin, begin + bytes), keeping the addresses usable.
  using Discard = void (*)(void* begin, std::size_t bytes);

  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kPieceAlignment = 64;
  // Beyond this many pieces a fresh mapping is not kept and an idle piece is handed out whole.
  static constexpr std::size_t kCapacity = 32;

  constexpr BlockCache(Map map, Unmap unmap, Discard discard)
      : map_(map), unmap_(unmap), discard_(discard) {}
  BlockCache(const BlockCache&) = delete;
  BlockCache& operator=(const BlockCache&) = delete;

  // A block of at least `bytes`, or nullptr when the system refuses fresh memory.
  void* allocate(std::size_t bytes);
  // `bytes` is the size the block was asked for.
  void release(void* block, std::size_t bytes);
  // Gives all idle memory back as described above. True when a mapping was unmapped: only
  // that frees address space for a request that failed.
  bool releaseIdle();

 private:
  // A stretch of one mapping, handed out or idle. The pieces of a mapping tile it and sit
  // next to one another in pieces_, in address order.
  struct Piece {
    char* begin = nullptr;
    std::size_t size = 0;
    char* mapping = nullptr;
    bool idle = false;
  };

  void* carve(std::size_t bytes);
  void* mapFresh(std::size_t bytes);
  bool isWholeMapping(std::size_t at) const;
  bool sameMapping(std::size_t at, std::size_t next) const;
  void mergeWithNext(std::size_t at);
  void insert(std::size_t at, const Piece& piece);
  void erase(std::size_t at);

  Map map_;
  Unmap unmap_;
  Discard discard_;
  std::array<Piece, kCapacity> pieces_;
  std::size_t count_ = 0;
};

}  // namespace uptree
