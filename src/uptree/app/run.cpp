#include "app/run.h"

#include "address/address_reader.h"
#include "app/command_line.h"
#include "app/diagnostics.h"
#include "input/readers.h"
#include "memory/large_block.h"
#include "output/tree_printer.h"
#include "tree/link_tree.h"

namespace uptree {

namespace {

// The head address is the root in path mode and the uplink slot of a link list.
void buildTree(const RunSettings& settings, LinkTree& tree, AddressReader& addresses,
               Diagnostics& diagnostics) {
  if (settings.linkFileName)
    readLinkList(*settings.linkFileName, settings.headAddress, tree, addresses, diagnostics);
  else
    readPathFile(*settings.pathFileName, settings.headAddress, tree, addresses, diagnostics);
}

void drawTree(const RunSettings& settings, AddressReader& addresses, OutputStream& out,
              Diagnostics& diagnostics) {
  LinkTree tree;
  buildTree(settings, tree, addresses, diagnostics);
  if (settings.infoFileName) readInfoList(*settings.infoFileName, tree, addresses, diagnostics);

  diagnostics.printingTree();
  tree.releaseIndex();
  tree.orderChildLists();
  // The run's last large arrays are made: the memory kept for them would only raise its peak.
  releaseIdleLargeBlocks();
  printTree(out, tree).endLine();
  if (settings.showBanner) {
    out.endLine();
    out.writeLine(bannerLine());
  }
}

}  // namespace

int runUptree(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  const char* firstArgument = argc > 0 ? argv[0] : nullptr;
  Diagnostics diagnostics(err, firstArgument ? firstArgument : "");
  // One reader for the whole run: -a and every file read relative to what was read before.
  AddressReader addresses;
  RunSettings settings;
  return program::runProgram(
      argc, argv, out, err,
      commandLine(settings, addresses.current(), programNameOf(firstArgument)), diagnostics,
      [&](OutputStream& drawing) { drawTree(settings, addresses, drawing, diagnostics); });
}

}  // namespace uptree
