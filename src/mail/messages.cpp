/*
 * Words the program's diagnostics and writes each as one line to err_, with the program's name in
 * front. Lines about a file's content pass through fileLine(), which puts the file's name first
 * and sets failed_; cannotOpen(), writeError() and outOfMemory() set it themselves, and the usage
 * lines leave it alone. Place and fault are worded separately, by placeText() and faultText(), and
 * joined by the callers. Bytes taken from mail or from odd file names are escaped, so that they
 * cannot break a line in two.
 */
#include "mail/messages.h"

#include <cstring>

namespace uptree::mail {

namespace {

constexpr std::string_view kProgram = "uptree-paths: ";
constexpr std::string_view kSeeUsage = " (uptree-paths -h shows the usage)";
constexpr std::size_t kMostQuotedBytes = 40;

std::string placeText(const Place& where) {
  std::string text(where.part);
  if (where.number) {
    text += ' ';
    text += std::to_string(*where.number);
  }
  return text;
}

// What `detail` means depends on the fault: a field or signature name for some, raw message bytes
// for notAnAddress, and nothing for those with a fixed sentence. The switch has no default, which
// lets a compiler warn about a Fault without a case; the return behind it covers values outside
// the enumeration.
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
      return "PATH holds '" + quoted(detail) + "', which is not an address";
    case Fault::unknownFormat:
      return "not a packet, a *.MSG folder, a JAM base or a Squish base";
    case Fault::mailBundle:
      return "a mail bundle: unpack its packets first";
    case Fault::notAFile:
      return "not a file, a folder or a pipe";
    case Fault::baseFileAlone:
      return gap + ", named so that the base's other files cannot be found";
  }
  return gap;
}

// `most` counts bytes read, not characters written: 40 bytes that all need escaping give 160
// characters, and the dots come on top. A space is escaped too, and so are the quote and the
// backslash, which would otherwise be mistaken for the closing quote or an escape.
std::string quotedUpTo(std::string_view bytes, std::size_t most) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && i < most; ++i) {
    // Without the unsigned value, a byte such as 0x8D could be negative and index outside kHex; as
    // it is, it gives 8 and 13, written \x8D.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x21 && byte <= 0x7E && byte != '\'' && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    }
  }
  if (bytes.size() > most) text += "...";
  return text;
}

std::string messagesText(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " message" : " messages");
}

}  // namespace

std::string quoted(std::string_view bytes) {
  return quotedUpTo(bytes, kMostQuotedBytes);
}

// A name is shown as it is, bytes above 0x7F included, until one control byte turns the whole of
// it into the escaped form: "my mail" with a line feed behind it becomes my\x20mail\x0A. Passing
// the name's own size as the limit keeps it from being shortened.
std::string fileNameText(std::string_view name) {
  for (char byte : name) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F) return quotedUpTo(name, name.size());
  }
  return std::string(name);
}

void Messages::line(std::string_view text) {
  std::string whole(kProgram);
  whole += text;
  err_.writeLine(whole);
}

void Messages::fileLine(std::string_view file, std::string_view text) {
  failed_ = true;
  line(fileNameText(file) + ": " + std::string(text));
}

void Messages::damage(std::string_view file, const Place& where, Fault what,
                      std::string_view detail) {
  fileLine(file, placeText(where) + ": " + faultText(what, detail));
}

// The name stands inside the sentence here, so this bypasses fileLine() and has to set failed_
// itself.
void Messages::cannotOpen(std::string_view file, int error) {
  failed_ = true;
  line("cannot open " + fileNameText(file) + ": " + std::strerror(error));
}

void Messages::readError(std::string_view file, const Place& where, int error) {
  fileLine(file, placeText(where) + ": read error: " + std::strerror(error));
}

void Messages::cutOff(std::string_view file, const Place& where, Fault what,
                      std::string_view detail, std::uint64_t messagesBehind) {
  std::string text = placeText(where) + ": " + faultText(what, detail);
  // Left out at 0; a count of 1 gives "; 1 message behind it not read".
  if (messagesBehind != 0) text += "; " + messagesText(messagesBehind) + " behind it not read";
  fileLine(file, text);
}

void Messages::indexUnreadable(std::string_view file, int error) {
  fileLine(file, std::string("index: ") + std::strerror(error) + "; messages read without it");
}

// `counted` picks singular or plural: 3 held of 5 gives "holds 3 of the 5 messages". The run
// counts as failed although the messages are still read.
void Messages::indexShort(std::string_view file, std::uint64_t held, std::uint64_t counted) {
  fileLine(file, "index: holds " + std::to_string(held) + " of the " + messagesText(counted) +
                     " that the base header counts; messages read without it");
}

void Messages::textsUnreadable(std::string_view file, int error) {
  fileLine(file, std::string("texts: ") + std::strerror(error) +
                     "; only the paths of the message headers written");
}

void Messages::textsCutOff(std::string_view file, const Place& where, Fault what,
                           std::string_view detail, std::uint64_t messages) {
  fileLine(file, placeText(where) + ": " + faultText(what, detail) + "; the texts of " +
                     messagesText(messages) + " not read, only the paths of their headers written");
}

void Messages::noMail(std::string_view folder) {
  fileLine(folder, "no mail: no *.MSG file, packet or message base in it");
}

// Like the two functions below, goes straight to line(), so failed_ stays as it was.
void Messages::invalidOption(char letter) {
  line(std::string("invalid option -") + letter + std::string(kSeeUsage));
}

void Messages::missingArgument(char letter) {
  line(std::string("no argument for -") + letter + std::string(kSeeUsage));
}

void Messages::noFiles() {
  line("no file to read" + std::string(kSeeUsage));
}

void Messages::writeError(int error) {
  failed_ = true;
  line(std::string("write error: ") + std::strerror(error));
}

void Messages::outOfMemory() {
  failed_ = true;
  line("out of memory");
}

}  // namespace uptree::mail
