/*
 * Produces the banner, the program name and the usage text. The synopsis and the help lines are
 * both generated by walking kOptions, so the order of the table is the order on screen, and a new
 * entry appears in both.
 */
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

namespace {

// " [-ht] [-f <treefile>]|[-g <treefile> -a <addr>] [-i <ip-list>]": the switches in one
// bracket, then every option with an argument where the table places it.
std::string synopsisLine() {
  // Switches are gathered apart from the rest, so they share the first bracket wherever they stand
  // in the table.
  std::string switches;
  std::string withArguments;
  for (const Option& option : kOptions) {
    if (option.argumentName == nullptr) {
      switches += option.letter;
      continue;
    }
    switch (option.synopsis) {
      case SynopsisPlace::ownBrackets:
        // A group is left open for a later sameBrackets option to join. The first group therefore
        // only opens a bracket, and each later one first closes the group before it.
        withArguments += withArguments.empty() ? " [" : "] [";
        break;
      case SynopsisPlace::alternative:
        withArguments += "]|[";
        break;
      case SynopsisPlace::sameBrackets:
        withArguments += ' ';
        break;
    }
    withArguments += '-';
    withArguments += option.letter;
    withArguments += " <";
    withArguments += option.argumentName;
    withArguments += '>';
  }
  // The last "]" closes the group still open, which relies on the table holding at least one
  // option with an argument.
  return " [-" + switches + "]" + withArguments + "]";
}

}  // namespace

void printUsage(OutputStream& out, const std::string& programName) {
  out.write(bannerLine());
  out.write("\n Usage:\n\n");
  out.write(programName);
  out.write(synopsisLine());
  out.write("\n\n");
  for (const Option& option : kOptions) {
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
