#include <array>
#include <span>

#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"

namespace uptree {

namespace {

// The entry whose address or word could not be read: an address read complete was left
// without its word.
std::optional<ReadingStop> stopOfEntry(const ByteStream& in, const AddressRead& address) {
  if (address.complete) return ReadingStop{address.start, StopReason::noWordFollows};
  return stopAtFailedRead(in, address);
}

// Entries go to the tree in batches: the nodes of a batch are looked up with their loads
// overlapped, then take their words in the order of the file.
class InfoBatch {
 public:
  explicit InfoBatch(LinkTree& tree) : tree_(tree) {}

  void add(const Address& address, const std::string& word) {
    addresses_[count_] = address;
    words_[count_].assign(word);
    if (++count_ == addresses_.size()) flush();
  }
  void flush() {
    tree_.findAll(std::span<const Address>(addresses_.data(), count_),
                  std::span<NodeId>(nodes_.data(), count_));
    for (std::size_t k = 0; k < count_; ++k)
      if (nodes_[k] != kNoNode) tree_.setInfo(nodes_[k], words_[k]);
    count_ = 0;
  }

 private:
  static constexpr std::size_t kEntries = 64;
  LinkTree& tree_;
  std::array<Address, kEntries> addresses_;
  std::array<std::string, kEntries> words_;
  std::array<NodeId, kEntries> nodes_;
  std::size_t count_ = 0;
};

}  // namespace

void readInfoList(const std::string& fileName, LinkTree& tree, AddressReader& addresses,
                  ReadReport& report) {
  ByteStream in = openInput(fileName, report);
  // An entry holds an address and a separator besides its word, which is more than the length
  // stored in front of the word takes for any word but a huge one: the list's bytes hold its
  // texts.
  tree.expectInfo(in.size());
  Address address;
  std::string word;
  InfoBatch entries(tree);
  for (;;) {
    AddressRead read = addresses.read(in, address);
    in.readWord(word);
    if (in.failed()) {
      entries.flush();
      reportStop(report, fileName, in, stopOfEntry(in, read));
      return;
    }
    entries.add(address, word);
  }
}

}  // namespace uptree
