#include "routes/diagnostics.h"

#include <cstring>
#include <string>

namespace uptree::routes {

namespace {

constexpr std::string_view kProgram = "uptree-routes: ";
constexpr std::string_view kSeeUsage = " (uptree-routes -h shows the usage)";

}  // namespace

void Diagnostics::line(std::string_view text) {
  failed_ = true;
  std::string whole(kProgram);
  whole += text;
  err_.writeLine(whole);
}

void Diagnostics::cannotOpen(std::string_view file, int error) {
  line("cannot open " + std::string(file) + ": " + std::strerror(error));
}

void Diagnostics::readingStopped(std::string_view file, std::size_t line, std::string_view item,
                                 StopReason reason) {
  this->line(readingStoppedText(file, line, item, reason));
}

void Diagnostics::writeError(int error) {
  line(std::string("write error: ") + std::strerror(error));
}

void Diagnostics::usageError(std::string_view text) {
  std::string whole(kProgram);
  whole += text;
  whole += kSeeUsage;
  err_.writeLine(whole);
}

void Diagnostics::invalidOption(char letter) {
  usageError(std::string("invalid option -") + letter);
}

void Diagnostics::missingArgument(char letter) {
  usageError(std::string("no argument for -") + letter);
}

void Diagnostics::noFiles() {
  usageError("no file to read");
}

}  // namespace uptree::routes
