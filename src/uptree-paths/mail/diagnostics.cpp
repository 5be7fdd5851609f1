/*
 * Turns a place, a kind of fault and its detail into one line of text about a file. The public
 * methods differ only in the wording they put together; each hands its text to fileLine, which
 * sets the file's name in front and passes the line to the base class's fault. Nothing is kept
 * between calls, so they may come in any order.
 */
#include "mail/diagnostics.h"

#include "bytes/byte_rules.h"

namespace uptree::mail {

namespace {

// The number is tested for presence, not for value: an offset of 0 is still printed, as in "frame
// at offset 0".
std::string placeText(const Place& where) {
  std::string text(where.part);
  if (where.number) {
    text += ' ';
    text += std::to_string(*where.number);
  }
  return text;
}

std::string faultText(Fault what, std::string_view detail) {
  // A string_view cannot be joined to a literal with +, so the detail is copied once for all the
  // cases.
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
      // Only this detail goes through quotedBytes; the other cases insert theirs as it stands.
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
  // Reached only by a value outside the enumerators. With no default above, a compiler can warn
  // when a new Fault has no wording.
  return gap;
}

std::string messagesText(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " message" : " messages");
}

}  // namespace

void Diagnostics::fileLine(std::string_view file, std::string_view text) {
  fault(fileName(file) + ": " + std::string(text));
}

void Diagnostics::damage(std::string_view file, const Place& where, Fault what,
                         std::string_view detail) {
  fileLine(file, placeText(where) + ": " + faultText(what, detail));
}

void Diagnostics::readError(std::string_view file, const Place& where, int error) {
  fileLine(file, placeText(where) + ": read error: " + program::reasonOf(error));
}

void Diagnostics::cutOff(std::string_view file, const Place& where, Fault what,
                         std::string_view detail, std::uint64_t messagesBehind) {
  std::string text = placeText(where) + ": " + faultText(what, detail);
  // A count of 0 leaves the clause out; 1 gives "; 1 message behind it not read".
  if (messagesBehind != 0) text += "; " + messagesText(messagesBehind) + " behind it not read";
  fileLine(file, text);
}

void Diagnostics::passedOver(std::string_view file, const Place& where, Fault what,
                             std::string_view detail, std::uint64_t bytes) {
  fileLine(file, placeText(where) + ": " + faultText(what, detail) + "; " + std::to_string(bytes) +
                     (bytes == 1 ? " byte" : " bytes") + " passed over to the next one");
}

void Diagnostics::indexUnreadable(std::string_view file, int error) {
  fileLine(file, std::string("index: ") + program::reasonOf(error) + "; messages read without it");
}

void Diagnostics::indexShort(std::string_view file, std::uint64_t held, std::uint64_t counted) {
  // The noun agrees with the counted messages, not the held ones: 0 held of 1 counted reads "holds
  // 0 of the 1 message".
  fileLine(file, "index: holds " + std::to_string(held) + " of the " + messagesText(counted) +
                     " that the base header counts; messages read without it");
}

void Diagnostics::textsUnreadable(std::string_view file, int error) {
  fileLine(file, std::string("texts: ") + program::reasonOf(error) +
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

}  // namespace uptree::mail
