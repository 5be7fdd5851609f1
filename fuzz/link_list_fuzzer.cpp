// The link list reader over arbitrary file content. Besides the tree's invariants, standard
// error must hold only refusals of the link rule, each in its fixed wording, and at the end at
// most one line that says where the reading stopped.

#include <string>

#include "app/diagnostics.h"
#include "fuzz_support.h"
#include "input/readers.h"
#include "io/output_stream.h"

namespace {

using uptree::fuzz::require;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string_view takeLine(std::string_view& text) {
  std::size_t end = text.find('\n');
  require(end != std::string_view::npos, "a refusal is not ended by a line end");
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

// No node has info text while the tree is read, so the node named on the second line of an
// already-added refusal shows the same name as the downlink on the first.
void checkRefusals(std::string_view report, std::string_view reader) {
  constexpr std::string_view kError = "Error, ";
  constexpr std::string_view kAdded = " already added";
  while (!report.empty()) {
    std::string_view line = takeLine(report);
    if (startsWith(line, reader)) {
      uptree::fuzz::checkStopLine(line, reader);
      require(report.empty(), "a line follows the one that says where the reading stopped");
      return;
    }
    if (startsWith(line, "Error, cannot found ")) continue;
    require(startsWith(line, kError) && endsWith(line, kAdded), "an unknown line on stderr");
    std::string_view name = line.substr(kError.size(), line.size() - kError.size() - kAdded.size());
    std::string_view found = takeLine(report);
    require(startsWith(found, ": ") && found.substr(2) == name,
            "an already-added refusal does not name the node found");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string file =
      uptree::fuzz::ScratchFolder::instance().write("links", uptree::fuzz::asText(data, size));
  std::string report;
  uptree::LinkTree tree;
  {
    uptree::OutputStream err(report);
    uptree::Diagnostics messages(err, "uptree");
    uptree::AddressReader addresses;
    uptree::readLinkList(file, uptree::defaultHeadAddress(), tree, addresses, messages);
  }
  checkRefusals(report, "uptree: " + file);
  uptree::fuzz::checkTree(tree);
  return 0;
}
