#include "output/tree_printer.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "io/processors.h"
#include "threads/helper_thread.h"

namespace uptree {

namespace {

// Raw code page 437 bytes: light vertical and right, light up and right, light vertical.
constexpr std::string_view kBranch = "\x20\xC3\x20";
constexpr std::string_view kLastBranch = "\x20\xC0\x20";
constexpr std::string_view kStem = "\x20\xB3\x20";
constexpr std::string_view kBlank = "\x20\x20\x20";
constexpr std::size_t kSegmentSize = 3;

// Formats the walk's lines, each from the prefix of the line before it or, once lines have been
// passed over, from the walk's ancestors. Takes all its memory when it is made: when memory
// runs out, nothing of the drawing has been written.
class LineFormatter {
 public:
  explicit LineFormatter(const LinkTree& tree) : tree_(tree) {
    prefix_.reserve(kSegmentSize * tree_.size());
  }

  // The most bytes the line of `step` takes, its end of line included.
  std::size_t maxLineSize(const WalkStep& step) const {
    return kSegmentSize * (step.depth + 1) + maxNameLength(tree_.info(step.node)) + 1;
  }

  // The walk has passed over lines since the last one formatted here.
  void linesPassedOver() { resume_ = true; }

  // `prefix_` holds one stem or blank segment for every level from 1 down to the node last
  // formatted; a node at depth d keeps the first d - 1 of them.
  template <typename Out>
  void format(Out& out, const LinkTree::Walk& walk, const WalkStep& step) {
    if (resume_) takePrefixFromAncestors(walk, step);
    std::string_view segment;
    if (step.depth > 0) {
      prefix_.resize(kSegmentSize * (step.depth - 1));
      out.write(prefix_);
      segment = step.hasLaterSibling ? kBranch : kLastBranch;
      prefix_ += step.hasLaterSibling ? kStem : kBlank;
    }
    const Address& address = tree_.address(step.node);
    std::string_view info = tree_.info(step.node);
    out.writeFormatted(kSegmentSize + maxNameLength(info), [&](char* end) {
      return writeName(std::copy(segment.begin(), segment.end(), end), address, info);
    });
    out.endLine();
  }

 private:
  void takePrefixFromAncestors(const LinkTree::Walk& walk, const WalkStep& step) {
    prefix_.clear();
    for (std::size_t depth = 1; depth < step.depth; ++depth)
      prefix_ += walk.ancestorHasLaterSibling(depth) ? kStem : kBlank;
    resume_ = false;
  }

  const LinkTree& tree_;
  std::string prefix_;
  bool resume_ = false;
};

void drawAlone(OutputStream& out, const LinkTree& tree) {
  LineFormatter lines(tree);
  LinkTree::Walk walk = tree.walkDepthFirst();
  for (WalkStep step; walk.next(step);) lines.format(out, walk, step);
}

// What one thread changes at every line keeps to cache lines of its own: two threads that
// wrote next to each other would wait for each other's writes at every line.
constexpr std::size_t kOwnCacheLines = 128;

// Lines formatted ahead of their turn to be written.
class ChunkBuffer {
 public:
  explicit ChunkBuffer(std::size_t capacity) : bytes_(new char[capacity]), capacity_(capacity) {}

  bool hasRoomFor(std::size_t size) const { return size <= capacity_ - used_; }
  void write(std::string_view bytes) {
    bytes.copy(bytes_.get() + used_, bytes.size());
    used_ += bytes.size();
  }
  template <typename Format>
  void writeFormatted(std::size_t, Format&& format) {
    used_ = static_cast<std::size_t>(format(bytes_.get() + used_) - bytes_.get());
  }
  void endLine() { bytes_[used_++] = '\n'; }

  std::string_view text() const { return {bytes_.get(), used_}; }
  void clear() { used_ = 0; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_;
  std::size_t used_ = 0;
};

// Whose turn it is to write: chunk after chunk, in order.
class WritingTurns {
 public:
  // Waits for the turn of chunk `chunk`; false when the drawing has stopped before it.
  bool waitFor(std::uint64_t chunk) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return turn_ == chunk || stopped_; });
    return turn_ == chunk;
  }
  // The chunk whose turn it is is written.
  void pass() {
    std::lock_guard lock(mutex_);
    ++turn_;
    changed_.notify_all();
  }
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  std::uint64_t turn_ = 0;
  bool stopped_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
};

// The drawing in chunks of lines, the even ones formatted by the calling thread and the odd
// ones by a second thread, each into a buffer of its own; each thread writes its chunk itself
// in its turn, so that the bytes never move between the two. A line that does not fit in the
// buffer makes its thread wait for its turn and write what it holds; a line longer than the
// whole buffer goes through the stream. All memory is taken when the drawing is made.
class SharedDrawing {
 public:
  SharedDrawing(OutputStream& out, const LinkTree& tree, const DrawingShare& share)
      : out_(out),
        tree_(tree),
        chunkLines_(share.chunkLines),
        caller_(tree, share.bufferBytes),
        helper_(tree, share.bufferBytes) {}

  // False, with nothing written, when no second thread can be started. What the second
  // thread throws (memory running out in a line longer than its buffer) is thrown here.
  bool draw() {
    // Standard error holds nothing from here on, so the second thread's writes never touch it.
    out_.flushPartner();
    HelperThread helper([this] { drawChunksThenStop(helper_, 1); });
    if (!helper.started()) return false;
    drawChunksThenStop(caller_, 0);
    helper.join();
    return true;
  }

 private:
  // A thread's place in the drawing.
  struct alignas(kOwnCacheLines) Place {
    Place(const LinkTree& tree, std::size_t bufferBytes)
        : lines(tree), walk(tree.walkDepthFirst()), buffer(bufferBytes) {}
    LineFormatter lines;
    LinkTree::Walk walk;
    ChunkBuffer buffer;
  };

  std::uint64_t chunkStart(std::uint64_t chunk) const { return chunk * chunkLines_; }
  std::uint64_t chunkEnd(std::uint64_t chunk) const {
    return std::min<std::uint64_t>(chunkStart(chunk + 1), tree_.size());
  }

  // Draws every other chunk from `first` on. Then, or when it fails, the drawing stops: the
  // other thread's chunks behind one not written are not written either, and it does not wait
  // for their turn.
  void drawChunksThenStop(Place& place, std::uint64_t first) {
    struct Stop {
      WritingTurns& turns;
      ~Stop() { turns.stop(); }
    } stop{turns_};
    for (std::uint64_t chunk = first; chunkStart(chunk) < tree_.size(); chunk += 2)
      if (!drawChunk(place, chunk)) return;
  }

  bool drawChunk(Place& place, std::uint64_t chunk) {
    place.walk.skipTo(static_cast<std::uint32_t>(chunkStart(chunk)));
    place.lines.linesPassedOver();
    bool myTurn = false;
    auto waitForTurn = [&] { return myTurn || (myTurn = turns_.waitFor(chunk)); };
    WalkStep step;
    for (std::uint64_t line = chunkStart(chunk); line < chunkEnd(chunk); ++line) {
      place.walk.next(step);
      const std::size_t size = place.lines.maxLineSize(step);
      if (!place.buffer.hasRoomFor(size)) {
        if (!waitForTurn()) return false;
        writeOut(place.buffer);
        if (!place.buffer.hasRoomFor(size)) {
          place.lines.format(out_, place.walk, step);
          continue;
        }
      }
      place.lines.format(place.buffer, place.walk, step);
    }
    if (!waitForTurn()) return false;
    writeOut(place.buffer);
    out_.flush();
    turns_.pass();
    return true;
  }

  void writeOut(ChunkBuffer& buffer) {
    out_.writeThrough(buffer.text());
    buffer.clear();
  }

  OutputStream& out_;
  const LinkTree& tree_;
  const std::uint64_t chunkLines_;
  WritingTurns turns_;
  Place caller_;
  Place helper_;
};

bool worthSharing(const OutputStream& out, const LinkTree& tree, const DrawingShare& share) {
  return tree.size() >= share.minimumNodes && tree.size() > share.chunkLines &&
         !out.writesEveryLine() && secondProcessorAvailable();
}

}  // namespace

OutputStream& printTree(OutputStream& out, const LinkTree& tree, const DrawingShare& share) {
  if (!worthSharing(out, tree, share) || !SharedDrawing(out, tree, share).draw())
    drawAlone(out, tree);
  return out;
}

}  // namespace uptree
