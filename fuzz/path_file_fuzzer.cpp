// The path file reader over arbitrary file content: the tree's invariants hold and the reader
// writes nothing but, at most, the line that says where it stopped.

#include <string>

#include "app/diagnostics.h"
#include "fuzz_support.h"
#include "input/readers.h"
#include "io/output_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file =
      uptree::fuzz::ScratchFolder::instance().write("paths", uptree::fuzz::asText(data, size));
  std::string messages;
  uptree::LinkTree tree;
  {
    uptree::OutputStream err(messages);
    uptree::Diagnostics diagnostics(err, "uptree");
    uptree::AddressReader addresses;
    uptree::readPathFile(file, uptree::Address(2, 5020, 1, 0), tree, addresses, diagnostics);
  }
  uptree::fuzz::checkOnlyStopLine(messages, "uptree: " + file);
  uptree::fuzz::require(tree.address(tree.root()) == uptree::Address(2, 5020, 1, 0),
                        "the root is not the head address");
  uptree::fuzz::checkTree(tree);
  return 0;
}
