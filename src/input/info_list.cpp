#include "input/open_input.h"
#include "input/readers.h"

namespace uptree {

void readInfoList(const std::string& fileName, LinkTree& tree, AddressReader& addresses,
                  ReadReport& report) {
  ByteStream in = openInput(fileName, report);
  Address address;
  std::string word;
  for (;;) {
    addresses.read(in, address);
    in.readWord(word);
    if (in.failed()) return;
    NodeId node = tree.find(address);
    if (node != kNoNode) tree.setInfo(node, word);
  }
}

}  // namespace uptree
