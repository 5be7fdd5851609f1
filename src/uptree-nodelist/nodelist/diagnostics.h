#pragma once

// The one writer of uptree-nodelist's lines on standard error, every one of them worded here or,
// where every program words it alike, in program/reporter.h:
//   uptree-nodelist: <file>:<line>: <what>     a line passed over, and why
//   uptree-nodelist: cannot open <file>: <reason>
//   uptree-nodelist: <file>: not a nodelist: ...
//   uptree-nodelist: <option and usage errors>
// Any line but an option error means the run ends with status 1. Running out of memory ends
// every program alike (memory/out_of_memory.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "address/address.h"
#include "io/output_stream.h"
#include "program/reporter.h"

namespace uptree::nodelist {

// Why a line is passed over. Each kind has one wording; `detail` fills its gap, as the comment
// shows.
enum class Fault {
  unknownKeyword,    // "unknown keyword '<detail>'"
  badNumber,         // "'<detail>' is not a number from 0 to 65535"
  badBossAddress,    // "'<detail>' is not a zone:net/node address"
  tooFewFields,      // "too few fields: an entry has 7 or more"
  noZone,            // "no Zone line before this entry"
  underDamagedLine,  // "its coordinator's line <detail> was passed over"
  pointWithoutBoss,  // "a point entry without a Boss line before it"
  listedAlready,     // "<detail> is listed already"
  bossNotListed,     // "Boss <detail> is not in the nodelist before it: its points are left out"
  wordNotOneWord,    // "the word '<detail>' holds whitespace: left out of the info list"
};

class Diagnostics final : public program::Reporter {
 public:
  explicit Diagnostics(OutputStream& err)
      : Reporter(err, "uptree-nodelist", {.pointsToUsage = true, .quotesFileNames = false}) {}

  void damage(std::string_view file, std::uint64_t line, Fault what, std::string_view detail);
  void damage(std::string_view file, std::uint64_t line, Fault what, const Address& detail);
  // "<file>: not a nodelist: no entry in its first <lines> lines"
  void notANodelist(std::string_view file, std::size_t lines);
  void cannotCreate(std::string_view file, int error);
  // "<file>:<line>: read error: <reason>", the line being the one the read was in.
  void readError(std::string_view file, std::uint64_t line, int error);
  // "<part> is not in the nodelist", for a part chosen by an option that no file holds.
  void partMissing(std::string_view part);

  // Option errors, each with a pointer to the usage text.
  void badArgument(char letter, std::string_view argument);
  void severalParts();
  void wordWithoutInfoList();
  void infoListIsANodelist(std::string_view file);
  // "<file>: write error: <reason>" for the info list; standard output's is the reporter's.
  using Reporter::writeError;
  void writeError(std::string_view file, int error);
};

}  // namespace uptree::nodelist
