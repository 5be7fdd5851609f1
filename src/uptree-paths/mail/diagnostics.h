#pragma once

// The one writer of uptree-paths' lines on standard error, every one of them worded here or,
// where every program words it alike, in program/reporter.h:
//   uptree-paths: <file>: <where>: <what>     a damaged or cut-off file or message
//   uptree-paths: cannot open <file>: <reason>
//   uptree-paths: <option and usage errors>
// Any line about a file or a write error means the run ends with status 1. Running out of
// memory ends every program alike (memory/out_of_memory.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/output_stream.h"
#include "program/reporter.h"

namespace uptree::mail {

// Where in a file the damage is: a part of it, with a number where the part has one
// ("message 12", "frame at offset 4096", "packet header").
struct Place {
  std::string_view part;
  std::optional<std::uint64_t> number = std::nullopt;
};

// What is wrong. Each kind has one wording; `detail` fills its gap, as the comment shows.
enum class Fault {
  cutOff,         // "cut off by the end of the file"
  badSignature,   // "no <detail> signature"
  outsideFile,    // "<detail> points outside the file"
  offsetLoop,     // "<detail> leads back to an earlier one"
  badValue,       // "bad <detail>"
  notAnAddress,   // "PATH holds '<detail>', which is not an address"
  unknownFormat,  // "not <detail>": the list of the formats there are
  mailBundle,     // "a mail bundle: unpack its packets first"
  notAFile,       // "not a file, a folder or a pipe"
  baseFileAlone,  // "<detail>, named so that the base's other files cannot be found"
  empty,          // "empty": a file or pipe without a byte
};

class Diagnostics final : public program::Reporter {
 public:
  explicit Diagnostics(OutputStream& err)
      : Reporter(err, "uptree-paths", {.pointsToUsage = true, .quotesFileNames = true}) {}

  void damage(std::string_view file, const Place& where, Fault what, std::string_view detail = {});
  // "read error: <reason>" at `where`.
  void readError(std::string_view file, const Place& where, int error);
  // The first of the messages that the end of `file` cuts off or leaves out (`what` is cutOff,
  // or outsideFile with its field), and how many more behind it that cost.
  void cutOff(std::string_view file, const Place& where, Fault what, std::string_view detail,
              std::uint64_t messagesBehind);
  // No header at `where` (`what` with its `detail`): the next one found lies `bytes` further
  // on, and reading goes on from there.
  void passedOver(std::string_view file, const Place& where, Fault what, std::string_view detail,
                  std::uint64_t bytes);
  // The index `file` was not used: it could not be read (`error`), or it holds `held` of the
  // `counted` messages that the base header counts. The messages were found without it.
  void indexUnreadable(std::string_view file, int error);
  void indexShort(std::string_view file, std::uint64_t held, std::uint64_t counted);
  // The texts `file` of a JAM base could not be read, from `where` on when it is cut off
  // (`messages` texts lost) or not at all (`error`); the paths of the headers were written.
  void textsUnreadable(std::string_view file, int error);
  void textsCutOff(std::string_view file, const Place& where, Fault what, std::string_view detail,
                   std::uint64_t messages);
  // A folder with no *.MSG file, packet or message base in it.
  void noMail(std::string_view folder);

 private:
  // "<file>: <text>", a line about a file.
  void fileLine(std::string_view file, std::string_view text);
};

}  // namespace uptree::mail
