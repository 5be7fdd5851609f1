/*
 * Turns faults into one-line messages, each behind the program's name. The reporting methods put
 * their text together from the file, the place and the fault, and all pass it to line(), which
 * writes it in one call. Those for damage, failed opens, reads and writes, and memory also set
 * failed_, which nothing here clears; the three command-line complaints leave it as it is.
 */
#include "mail/diagnostics.h"

#include <cstring>

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

constexpr std::string_view kProgram = "uptree-paths: ";
constexpr std::string_view kSeeUsage = " (uptree-paths -h shows the usage)";

std::string placeText(const Place& where) {
  std::string text(where.part);
  // Tests whether a number is present, not its value: message 0 still gives "message 0", while a
  // place without a number gives its part alone, such as "base header".
  if (where.number) {
    text += ' ';
    text += std::to_string(*where.number);
  }
  return text;
}

std::string faultText(Fault what, std::string_view detail) {
  const std::string gap(detail);
  switch (what) {
    case Fault::cutOff:
      return "cut off by the end of the file";
    case Fault::badSignature:
      return "no " + gap + " signature";
    case Fault::outsideFile:
      return gap + " points outside the file";
    case Fault::offsetLoop:
      return gap + " leads back to an earlier one";
    case Fault::badValue:
      return "bad " + gap;
    // The detail here is a word out of the message's own path, so it goes through quotedBytes()
    // before it is printed.
    case Fault::notAnAddress:
      return "PATH holds '" + quotedBytes(detail) + "', which is not an address";
    case Fault::unknownFormat:
      return "not " + gap;
  }
  // A value that matches no case yields the bare detail.
  return gap;
}

}  // namespace

void Diagnostics::line(std::string_view text) {
  std::string whole(kProgram);
  whole += text;
  err_.writeLine(whole);
}

void Diagnostics::damage(std::string_view file, const Place& where, Fault what,
                         std::string_view detail) {
  failed_ = true;
  line(std::string(file) + ": " + placeText(where) + ": " + faultText(what, detail));
}

void Diagnostics::cannotOpen(std::string_view file, int error) {
  failed_ = true;
  line("cannot open " + std::string(file) + ": " + std::strerror(error));
}

void Diagnostics::readError(std::string_view file, const Place& where, int error) {
  failed_ = true;
  line(std::string(file) + ": " + placeText(where) + ": read error: " + std::strerror(error));
}

void Diagnostics::invalidOption(char letter) {
  line(std::string("invalid option -") + letter + std::string(kSeeUsage));
}

void Diagnostics::missingArgument(char letter) {
  line(std::string("no argument for -") + letter + std::string(kSeeUsage));
}

void Diagnostics::noFiles() {
  line("no file to read" + std::string(kSeeUsage));
}

void Diagnostics::writeError(int error) {
  failed_ = true;
  line(std::string("write error: ") + std::strerror(error));
}

void Diagnostics::outOfMemory() {
  failed_ = true;
  line("out of memory");
}

}  // namespace uptree::mail
