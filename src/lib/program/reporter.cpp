/*
 * Builds a program's error lines and remembers whether one of them was a fault. Faults and usage
 * errors both go through line(), which puts the program's name in front, but only fault() sets the
 * flag that anyFault() returns, so a refused command line leaves it unset.
 */
#include "program/reporter.h"

#include <cstring>

#include "bytes/byte_rules.h"

namespace uptree::program {

namespace {

std::string quotedFileName(std::string_view name) {
  for (char byte : name) {
    // Where char is signed, a byte from 0x80 up is negative and would pass for a control byte
    // without the cast.
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) return quotedBytes(name, name.size());
  }
  return std::string(name);
}

}  // namespace

void Reporter::invalidOption(char letter) {
  usageError(std::string("invalid option -") + letter);
}

void Reporter::missingArgument(char letter) {
  usageError(std::string("no argument for -") + letter);
}

void Reporter::noFiles() {
  usageError("no file to read");
}

void Reporter::cannotOpen(std::string_view file, int error) {
  fault("cannot open " + fileName(file) + ": " + reasonOf(error));
}

void Reporter::writeError(int error) {
  fault("write error: " + reasonOf(error));
}

void Reporter::line(std::string_view text) {
  std::string whole = program_;
  whole += ": ";
  whole += text;
  err_.writeLine(whole);
}

void Reporter::fault(std::string_view text) {
  failed_ = true;
  line(text);
}

void Reporter::usageError(std::string_view text) {
  if (!style_.pointsToUsage) return line(text);
  line(std::string(text) + " (" + program_ + " -h shows the usage)");
}

void Reporter::plainLine(std::string_view text) {
  err_.writeLine(text);
}

std::string Reporter::fileName(std::string_view name) const {
  return style_.quotesFileNames ? quotedFileName(name) : std::string(name);
}

std::string reasonOf(int error) {
  // Copied into a string at once, since a later strerror call may overwrite the text.
  return std::strerror(error);
}

}  // namespace uptree::program
