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

}  // namespace

std::string usageText() {
  std::string text =
      "uptree-routes " UPTREE_VERSION " - the nodes whose mail comes by more than one way\n";
  text += "Usage: uptree-routes " + program::synopsisOf(kOptions) + " FILE...\n";
  text +=
      "\nReads each FILE, a path file as uptree -g reads it, and writes for every node of an\n"
      "area that sends by more than one way one line per way, and a line for every node that\n"
      "a path passes twice: \"AREA NODE NEXT COUNT FIRST LAST\", NEXT \"loop\" for the latter.\n\n";
  text += program::optionLines(kOptions);
  return text;
}

program::OptionsEnd parseOptions(int argc, const char* const* argv, Settings& settings,
                                 Diagnostics& diagnostics) {
  const program::ParsedOptions parsed = program::parseOptions(
      argc, argv, kOptions,
      [&](char, const char* argument) {
        // As uptree reads its -a: the parts the text leaves out are 0.
        parseAddressString(settings.head, argument, Address());
        return true;
      },
      diagnostics);
  if (parsed.end != program::OptionsEnd::operands) return parsed.end;
  settings.files.assign(argv + parsed.firstOperand, argv + argc);
  if (settings.files.empty()) {
    diagnostics.noFiles();
    return program::OptionsEnd::optionError;
  }
  return program::OptionsEnd::operands;
}

}  // namespace uptree::routes
