#include "routes/options.h"

#include "address/address_reader.h"
#include "version.h"

namespace uptree::routes {

namespace {

// Every option once, in the order the usage text lists them.
constexpr program::Option kOptions[] = {
    {'a', "HEAD", "the system that received the mail (default 9:9999/999.0)"},
    {'h', nullptr, "print this help and exit", program::SynopsisPlace::ownBrackets, true},
};

std::string usageText() {
  return program::usageText(
      "uptree-routes " UPTREE_VERSION " - the nodes whose mail comes by more than one way",
      "uptree-routes", kOptions, "FILE...",
      "Reads each FILE, a path file as uptree -g reads it, and writes for every node of an\n"
      "area that sends by more than one way one line per way, and a line for every node that\n"
      "a path passes twice: \"AREA NODE NEXT COUNT FIRST LAST\", NEXT \"loop\" for the latter.");
}

}  // namespace

program::CommandLine commandLine(Settings& settings, Diagnostics& diagnostics) {
  return {
      .options = kOptions,
      .takeOption =
          [&settings](char, const char* argument) {
            // As uptree reads its -a: the parts the text leaves out are 0.
            parseAddressString(settings.head, argument, Address());
            return true;
          },
      .takeOperands = program::filesInto(settings.files, diagnostics),
      .usageText = usageText,
  };
}

}  // namespace uptree::routes
