/*
 * Words each message and passes it to the inherited fault, or to usageError when the options are
 * at fault. Messages about a line go through damage, which puts file and line number before the
 * wording faultText picks for the Fault. Bytes taken from the input or the command line pass
 * through quotedBytes, while addresses and line numbers made by the program are put in as they
 * are.
 */
#include "nodelist/diagnostics.h"

#include <initializer_list>

#include "bytes/byte_rules.h"

namespace uptree::nodelist {

namespace {

// The parts may view temporaries of the calling expression: they live until the call is done, and
// the result is a string of its own.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

std::string faultText(Fault what, std::string_view detail) {
  switch (what) {
    case Fault::unknownKeyword:
      return joined({"unknown keyword '", quotedBytes(detail), "'"});
    case Fault::badNumber:
      return joined({"'", quotedBytes(detail), "' is not a number from 0 to 65535"});
    case Fault::badBossAddress:
      return joined({"'", quotedBytes(detail), "' is not a zone:net/node address"});
    case Fault::tooFewFields:
      return "too few fields: an entry has 7 or more";
    case Fault::noZone:
      return "no Zone line before this entry";
    case Fault::underDamagedLine:
      return joined({"its coordinator's line ", detail, " was passed over"});
    case Fault::pointWithoutBoss:
      return "a point entry without a Boss line before it";
    case Fault::listedAlready:
      return joined({detail, " is listed already"});
    case Fault::bossNotListed:
      return joined(
          {"Boss ", detail, " is not in the nodelist before it: its points are left out"});
    case Fault::wordNotOneWord:
      return joined(
          {"the word '", quotedBytes(detail), "' holds whitespace: left out of the info list"});
  }
  // Every enumerator returns above, so this serves only a value outside them. With no default in
  // the switch, a compiler can warn about a new Fault that has no wording.
  return std::string(detail);
}

}  // namespace

void Diagnostics::damage(std::string_view file, std::uint64_t line, Fault what,
                         std::string_view detail) {
  fault(fileName(file) + ":" + std::to_string(line) + ": " + faultText(what, detail));
}

void Diagnostics::damage(std::string_view file, std::uint64_t line, Fault what,
                         const Address& detail) {
  damage(file, line, what, nameOf(detail));
}

void Diagnostics::notANodelist(std::string_view file, std::size_t lines) {
  fault(fileName(file) + ": not a nodelist: no entry in its first " + std::to_string(lines) +
        " lines");
}

void Diagnostics::cannotCreate(std::string_view file, int error) {
  fault("cannot create " + fileName(file) + ": " + program::reasonOf(error));
}

void Diagnostics::readError(std::string_view file, std::uint64_t line, int error) {
  fault(fileName(file) + ":" + std::to_string(line) + ": read error: " + program::reasonOf(error));
}

// A part worded as Part::description does it, such as "region 2:50", gives "region 2:50 is not in
// the nodelist".
void Diagnostics::partMissing(std::string_view part) {
  fault(std::string(part) + " is not in the nodelist");
}

namespace {

// What the argument of an option letter is, with an example, for the line that refuses one.
std::string_view wantedForm(char letter) {
  // A new option whose argument can be refused needs a case here: for other letters the view is
  // empty and badArgument's line ends at its last colon.
  switch (letter) {
    case 'z':
      return "a zone is a number, for example 2";
    case 'r':
      return "a region is zone:region, for example 2:50";
    case 'n':
      return "a net is zone:net, for example 2:5020";
    case 'a':
      return "an address is zone:net/node or zone:net/node.point, for example 2:5020/100";
    case 'w':
      return "the word is host, system, place or sysop";
  }
  return {};
}

}  // namespace

// The letter picks the closing hint: 'z' gives "bad argument for -z: '...': a zone is a number,
// for example 2".
void Diagnostics::badArgument(char letter, std::string_view argument) {
  usageError(joined({"bad argument for -", std::string_view(&letter, 1), ": '",
                     quotedBytes(argument), "': ", wantedForm(letter)}));
}

void Diagnostics::severalParts() {
  usageError("-z, -r, -n and -a choose one part: give one of them");
}

void Diagnostics::wordWithoutInfoList() {
  usageError("-w chooses the word of the info list: give -i too");
}

void Diagnostics::infoListIsANodelist(std::string_view file) {
  usageError("-i would write over the nodelist " + fileName(file));
}

void Diagnostics::writeError(std::string_view file, int error) {
  fault(fileName(file) + ": write error: " + program::reasonOf(error));
}

}  // namespace uptree::nodelist
