/*
 * Carries one run from the command line to the printed tree: options first, then the links, then
 * the info texts, which need the nodes in place. The readers share `current`, so an address can
 * lean on the last one read, even in the file before. Both returns of runUptree come after
 * closeOutput, while exhausted memory ends the process directly.
 */
#include "app/run.h"

#include <unistd.h>

#include <new>

#include "app/options.h"
#include "input/readers.h"
#include "output/diagnostics.h"
#include "output/tree_printer.h"
#include "tree/link_tree.h"

namespace uptree {

namespace {

OutputStream* memoryReport = nullptr;

// The head address is the root in path mode and the uplink slot of a link list.
void buildTree(RunSettings& settings, LinkTree& tree, Address& current, Diagnostics& diagnostics,
               OutputStream& err) {
  Address& head = settings.headAddress;
  if (settings.linkFileName) {
    Address downlink = defaultHeadAddress();
    readLinkList(*settings.linkFileName, head, downlink, tree, current, diagnostics, err);
  } else {
    readPathFile(*settings.pathFileName, head, tree, current, diagnostics);
  }
}

void closeOutput(OutputStream& out, OutputStream& err, Diagnostics& diagnostics) {
  out.flush();
  // Checked after the flush, so that a failure of that last write counts too, and before `err` is
  // flushed, which carries the report out. An error because the reader has gone is left
  // unreported.
  if (out.error() != 0 && !out.readerGone()) diagnostics.writeError(out.error());
  err.flush();
}

}  // namespace

int runUptree(int argc, const char* const* argv, OutputStream& out, OutputStream& err) {
  out.tie(err);
  err.tie(out);
  const char* firstArgument = argc > 0 ? argv[0] : nullptr;
  Diagnostics diagnostics(err, firstArgument ? firstArgument : "");
  Address current;
  RunSettings settings;

  if (parseOptions(argc, argv, settings, current, diagnostics) == ParseResult::showUsage) {
    printUsage(out, programNameOf(firstArgument));
    closeOutput(out, err, diagnostics);
    return kStatusUsage;
  }

  LinkTree tree;
  buildTree(settings, tree, current, diagnostics, err);
  if (settings.infoFileName) readInfoList(*settings.infoFileName, tree, current, diagnostics);

  printTree(out, err, tree).endLine();
  if (settings.showBanner) {
    out.endLine();
    out.writeLine(bannerLine());
  }
  closeOutput(out, err, diagnostics);
  return kStatusTreePrinted;
}

void endRunWhenMemoryRunsOut(OutputStream* err) {
  memoryReport = err;
  std::set_new_handler(endRunOutOfMemory);
}

// As the new handler this must not return, or operator new would try again. The message goes out
// by a plain write that needs no memory, and _exit skips destructors and exit handlers.
void endRunOutOfMemory() {
  static constexpr char kMessage[] = "Virtual memory exceeded in `new'\n";
  if (memoryReport) memoryReport->flush();
  ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)ignored;
  ::_exit(kStatusOutOfMemory);
}

}  // namespace uptree
