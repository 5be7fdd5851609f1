#include "app/option_table.h"
#include "app/options.h"
#include "version.h"

namespace uptree {

std::string bannerLine() {
  return "uptree " UPTREE_VERSION " - delivery tree of a FidoNet-style network";
}

std::string programNameOf(const char* firstArgument) {
  if (firstArgument == nullptr) return {};
  std::string_view argument(firstArgument);
  std::size_t separator = argument.find_last_of("/\\:");
  return std::string(separator == std::string_view::npos ? argument
                                                         : argument.substr(separator + 1));
}

void printUsage(OutputStream& out, const std::string& programName) {
  out.write(bannerLine());
  out.write("\n Usage:\n\n");
  out.write(programName);
  out.write(" [-ht] [-f <treefile>]|[-g <treefile> -a <addr>] [-i <ip-list>]\n\n");
  for (const OptionSpec& option : kOptions) {
    std::string line = " ";
    line += option.letter;
    line += '\t';
    line += option.help;
    line += '\n';
    out.write(line);
  }
  out.write("\n You must specify else -f or -g parameter.\n\n");
}

}  // namespace uptree
