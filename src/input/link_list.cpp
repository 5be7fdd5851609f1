#include "address/byte_stream.h"
#include "input/open_input.h"
#include "input/readers.h"

namespace uptree {

namespace {

bool readInto(Address& target, ByteStream& in, Address& current) {
  bool complete = readAddress(target, in, current);
  current = target;
  return complete;
}

}  // namespace

void readLinkList(const std::string& fileName, Address& uplink, Address& downlink, LinkTree& tree,
                  Address& current, Diagnostics& diagnostics, OutputStream& report) {
  ByteStream in = openInput(fileName, diagnostics);
  readInto(uplink, in, current);
  tree.setRoot(uplink);
  bool complete = readInto(downlink, in, current);
  while (!in.failed()) {
    tree.addLink(uplink, downlink, &report);
    readInto(uplink, in, current);
    complete = readInto(downlink, in, current);
  }
  // A last downlink whose numbers were all read, only its look-ahead for a point meeting the
  // end of the file, completes its pair.
  if (complete) tree.addLink(uplink, downlink, &report);
}

}  // namespace uptree
