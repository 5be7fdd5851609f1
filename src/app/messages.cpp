/*
 * Builds the text of each message and sends it to the error stream one line at a time. Failures of
 * options, files and output share the prefix added by report; link refusals and the progress line
 * go out bare. Text taken from an input file passes through quoted first, so that control bytes in
 * it cannot disturb the line.
 */
#include "app/messages.h"

#include <cstring>

namespace uptree {

const std::string_view kOutOfMemoryLine = "Virtual memory exceeded in `new'\n";

namespace {

// Counts bytes of the item before escaping. Each escaped byte takes four characters, so the quoted
// text can reach 160 characters plus the dots.
constexpr std::size_t kLongestQuotedItem = 40;

std::string_view reasonText(StopReason reason) {
  switch (reason) {
    case StopReason::notAnAddress:
      return "not an address";
    case StopReason::cutOffByTheEnd:
      return "cut off by the end of the file";
    case StopReason::noDownlinkFollows:
      return "no downlink follows";
    case StopReason::noWordFollows:
      return "no word follows";
  }
  return {};
}

// The item as it is quoted: its first 40 bytes and "..." when it is longer; a byte outside
// 0x21-0x7E, and the quote and the backslash, as \xHH.
std::string quoted(std::string_view item) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : item.substr(0, kLongestQuotedItem)) {
    // Plain char may be signed, and a byte such as 0xE9 would then be negative. The cast keeps the
    // range test and the digit indexes right: 0xE9 >> 4 is 14 and 0xE9 & 0xF is 9, which gives
    // \xE9.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte <= 0x7E && c != '\'' && c != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0xF];
    }
  }
  // An item of exactly 40 bytes is complete and gets no dots; one of 41 loses its last byte and
  // gets them.
  if (item.size() > kLongestQuotedItem) text += "...";
  return text;
}

}  // namespace

void Messages::report(std::string_view message) {
  std::string line = programArgument_;
  line += ": ";
  line += message;
  err_.writeLine(line);
}

void Messages::invalidOption(char letter) {
  report(std::string("invalid option -") + letter);
}

void Messages::missingArgument(char letter) {
  report(std::string("no argument for -") + letter);
}

void Messages::cannotOpen(std::string_view file, int error) {
  std::string message = "cannot open ";
  message += file;
  message += ": ";
  message += std::strerror(error);
  report(message);
}

void Messages::linkRefused(const Address& uplink, const Address& downlink,
                           const LinkResult& result) {
  switch (result.outcome) {
    case LinkOutcome::noRoot:
      err_.writeLine("Error, tree is NULL");
      return;
    case LinkOutcome::downlinkPresent:
      err_.writeLine("Error, " + nameOf(downlink) + " already added");
      err_.writeLine(": " + nameOf(result.found, result.foundInfo));
      return;
    case LinkOutcome::uplinkMissing:
      err_.writeLine("Error, cannot found " + nameOf(uplink));
      return;
    // A link that was added is no refusal, so nothing is written for it.
    case LinkOutcome::added:
      return;
  }
}

void Messages::readingStopped(std::string_view file, std::size_t line, std::string_view item,
                              StopReason reason) {
  std::string message(file);
  message += ':';
  message += std::to_string(line);
  message += ": reading stopped at '";
  message += quoted(item);
  message += "': ";
  message += reasonText(reason);
  report(message);
}

void Messages::printingTree() {
  err_.writeLine("printing tree");
}

// Takes the errno value as a parameter, because errno itself may have changed by the time the
// message is built.
void Messages::writeError(int error) {
  std::string message = "write error: ";
  message += std::strerror(error);
  report(message);
}

}  // namespace uptree
