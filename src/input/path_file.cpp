#include <vector>

#include "address/byte_stream.h"
#include "input/open_input.h"
#include "input/readers.h"

namespace uptree {

namespace {

// Reads the path of one record: addresses, each beginning with a digit, up to the first byte
// that cannot begin one. That byte, the terminator, is consumed.
void readPath(ByteStream& in, Address& head, Address& current, std::vector<AddressKey>& path) {
  char lookAhead = 0;
  in.readChar(lookAhead);
  while (isDigit(lookAhead) && !in.failed()) {
    in.putBack();
    readAddress(head, in, current);
    current = head;
    path.push_back(head.key());
    in.readChar(lookAhead);
  }
}

// The last address of the path goes under the root, every other under the one after it.
void linkPath(LinkTree& tree, const Address& root, const std::vector<AddressKey>& path) {
  tree.addLink(root, Address(path.back()), nullptr);
  for (std::size_t k = path.size() - 1; k > 0; --k)
    tree.addLink(Address(path[k]), Address(path[k - 1]), nullptr);
}

}  // namespace

void readPathFile(const std::string& fileName, Address& head, LinkTree& tree, Address& current,
                  Diagnostics& diagnostics) {
  ByteStream in = openInput(fileName, diagnostics);
  tree.setRoot(head);
  const Address root = head;
  std::vector<AddressKey> path;
  std::string skipped;
  while (!in.failed()) {
    path.clear();
    current = root;
    in.readWord(skipped);
    in.readWord(skipped);
    readPath(in, head, current, path);
    if (!path.empty()) linkPath(tree, root, path);
  }
}

}  // namespace uptree
