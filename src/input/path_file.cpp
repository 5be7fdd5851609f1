#include <vector>

#include "input/open_input.h"
#include "input/readers.h"
#include "input/reading_stop.h"

namespace uptree {

namespace {

// Reads the path of one record: addresses, each beginning with a digit, up to the first byte
// that cannot begin one. That byte, the terminator, is consumed. An address that is not
// complete ends the reading, and is the place where it stopped.
void readPath(ByteStream& in, Address& slot, AddressReader& addresses, std::vector<Address>& path,
              std::optional<ReadingStop>& stop) {
  while (in.digitFollows()) {
    stop = stopAtFailedRead(in, addresses.read(in, slot));
    path.push_back(slot);
  }
  char terminator = 0;
  in.readChar(terminator);
}

// The last address of the path goes under the root, every other under the one after it.
void linkPath(LinkTree& tree, const Address& root, const std::vector<Address>& path) {
  tree.addLink(root, path.back());
  for (std::size_t k = path.size() - 1; k > 0; --k) tree.addLink(path[k], path[k - 1]);
}

}  // namespace

void readPathFile(const std::string& fileName, Address head, LinkTree& tree,
                  AddressReader& addresses, ReadReport& report) {
  ByteStream in = openInput(fileName, report);
  tree.setRoot(head);
  const Address root = head;
  Address slot = head;
  std::vector<Address> path;
  std::string skipped;
  std::optional<ReadingStop> stop;
  while (!in.failed()) {
    path.clear();
    addresses.restartFrom(root);
    in.readWord(skipped);
    in.readWord(skipped);
    readPath(in, slot, addresses, path, stop);
    if (!path.empty()) linkPath(tree, root, path);
  }
  reportStop(report, fileName, in, stop);
}

}  // namespace uptree
