// The info list reader over arbitrary file content, applied to a fixed tree: the tree's
// invariants hold, the drawing shows the same addresses in the same order as before, and
// standard error holds at most the line that says where the info list stopped.

#include <string>
#include <vector>

#include "app/diagnostics.h"
#include "fuzz_support.h"
#include "input/readers.h"
#include "io/output_stream.h"

namespace {

// A small network with points, several nets and zones, and relative addresses.
constexpr std::string_view kLinks =
    "2:5020/1 2:5020/52\n2:5020/1 100\n2:5020/1 2:5030/1\n2:5030/1 15\n2:5030/15.0 .1\n"
    ".0 .2\n2:5030/1 143\n2:5020/52.0 .1\n2:5020/52 400\n400 401\n400 402\n"
    "2:5020/100.0 .7\n2:5020/100 1:5100/1\n1:5100/1 10\n1:5100/1 11\n1:5100/11.0 .1\n"
    "1:5100/1 -1:0/0\n";

struct Run {
  std::string messages;
  uptree::OutputStream err{messages};
  uptree::Diagnostics diagnostics{err, "uptree"};
  uptree::LinkTree tree;
  uptree::AddressReader addresses;
};

void readTree(Run& run) {
  static const std::string file = uptree::fuzz::ScratchFolder::instance().write("tree", kLinks);
  uptree::readLinkList(file, uptree::defaultHeadAddress(), run.tree, run.addresses,
                       run.diagnostics);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file =
      uptree::fuzz::ScratchFolder::instance().write("info", uptree::fuzz::asText(data, size));
  Run run;
  readTree(run);
  std::vector<uptree::Address> before =
      uptree::fuzz::checkDrawing(uptree::fuzz::drawingOf(run.tree));

  uptree::readInfoList(file, run.tree, run.addresses, run.diagnostics);
  run.err.flush();
  uptree::fuzz::checkOnlyStopLine(run.messages, "uptree: " + file);
  uptree::fuzz::checkTree(run.tree);
  uptree::fuzz::require(uptree::fuzz::checkDrawing(uptree::fuzz::drawingOf(run.tree)) == before,
                        "the info list changes the tree's shape or order");
  return 0;
}
