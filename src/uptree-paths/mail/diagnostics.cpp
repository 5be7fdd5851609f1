#include "mail/diagnostics.h"

#include <cstring>

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

constexpr std::string_view kProgram = "uptree-paths: ";
constexpr std::string_view kSeeUsage = " (uptree-paths -h shows the usage)";

std::string placeText(const Place& where) {
  std::string text(where.part);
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
    case Fault::notAnAddress:
      return "PATH holds '" + quotedBytes(detail) + "', which is not an address";
    case Fault::unknownFormat:
      return "not " + gap;
    case Fault::mailBundle:
      return "a mail bundle: unpack its packets first";
    case Fault::notAFile:
      return "not a file, a folder or a pipe";
    case Fault::baseFileAlone:
      return gap + ", named so that the base's other files cannot be found";
    case Fault::empty:
      return "empty";
  }
  return gap;
}

std::string messagesText(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " message" : " messages");
}

}  // namespace

std::string fileNameText(std::string_view name) {
  for (char byte : name) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) return quotedBytes(name, name.size());
  }
  return std::string(name);
}

void Diagnostics::line(std::string_view text) {
  std::string whole(kProgram);
  whole += text;
  err_.writeLine(whole);
}

void Diagnostics::fileLine(std::string_view file, std::string_view text) {
  failed_ = true;
  line(fileNameText(file) + ": " + std::string(text));
}

void Diagnostics::damage(std::string_view file, const Place& where, Fault what,
                         std::string_view detail) {
  fileLine(file, placeText(where) + ": " + faultText(what, detail));
}

void Diagnostics::cannotOpen(std::string_view file, int error) {
  failed_ = true;
  line("cannot open " + fileNameText(file) + ": " + std::strerror(error));
}

void Diagnostics::readError(std::string_view file, const Place& where, int error) {
  fileLine(file, placeText(where) + ": read error: " + std::strerror(error));
}

void Diagnostics::cutOff(std::string_view file, const Place& where, Fault what,
                         std::string_view detail, std::uint64_t messagesBehind) {
  std::string text = placeText(where) + ": " + faultText(what, detail);
  if (messagesBehind != 0) text += "; " + messagesText(messagesBehind) + " behind it not read";
  fileLine(file, text);
}

void Diagnostics::passedOver(std::string_view file, const Place& where, Fault what,
                             std::string_view detail, std::uint64_t bytes) {
  fileLine(file, placeText(where) + ": " + faultText(what, detail) + "; " + std::to_string(bytes) +
                     (bytes == 1 ? " byte" : " bytes") + " passed over to the next one");
}

void Diagnostics::indexUnreadable(std::string_view file, int error) {
  fileLine(file, std::string("index: ") + std::strerror(error) + "; messages read without it");
}

void Diagnostics::indexShort(std::string_view file, std::uint64_t held, std::uint64_t counted) {
  fileLine(file, "index: holds " + std::to_string(held) + " of the " + messagesText(counted) +
                     " that the base header counts; messages read without it");
}

void Diagnostics::textsUnreadable(std::string_view file, int error) {
  fileLine(file, std::string("texts: ") + std::strerror(error) +
                     "; only the paths of the message headers written");
}

void Diagnostics::textsCutOff(std::string_view file, const Place& where, Fault what,
                              std::string_view detail, std::uint64_t messages) {
  fileLine(file, placeText(where) + ": " + faultText(what, detail) + "; the texts of " +
                     messagesText(messages) + " not read, only the paths of their headers written");
}

void Diagnostics::noMail(std::string_view folder) {
  fileLine(folder, "no mail: no *.MSG file, packet or message base in it");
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

}  // namespace uptree::mail
