// The path file reader over arbitrary file content: the tree's invariants hold and the reader
// writes nothing at all.

#include <string>

#include "fuzz_support.h"
#include "input/readers.h"
#include "output/diagnostics.h"
#include "output/output_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file =
      uptree::fuzz::ScratchFolder::instance().write("paths", uptree::fuzz::asText(data, size));
  std::string messages;
  uptree::LinkTree tree;
  {
    uptree::OutputStream err(messages);
    uptree::Diagnostics diagnostics(err, "uptree");
    uptree::Address head(2, 5020, 1, 0);
    uptree::Address current;
    uptree::readPathFile(file, head, tree, current, diagnostics);
  }
  uptree::fuzz::require(messages.empty(), "the path file reader writes to stderr");
  uptree::fuzz::require(tree.address(tree.root()).key() == uptree::AddressKey{2, 5020, 1, 0},
                        "the root is not the head address");
  uptree::fuzz::checkTree(tree);
  return 0;
}
