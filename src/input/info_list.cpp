#include "address/byte_stream.h"
#include "input/open_input.h"
#include "input/readers.h"

namespace uptree {

void readInfoList(const std::string& fileName, LinkTree& tree, Address& current,
                  Diagnostics& diagnostics) {
  ByteStream in = openInput(fileName, diagnostics);
  Address address;
  std::string word;
  for (;;) {
    readAddress(address, in, current);
    current = address;
    in.readWord(word);
    if (in.failed()) return;
    NodeId node = tree.find(address);
    if (node != kNoNode) tree.setInfo(node, word);
  }
}

}  // namespace uptree
