#pragma once

// What every program's stderr lines share, written once: the program's name in front, a
// file's name written so that it cannot break a line, the write error and option error lines
// worded alike, and the fault that makes a run end with status 1. Each program's Diagnostics
// derives from Reporter and words its own lines in its diagnostics file.

#include <string>
#include <string_view>
#include <utility>

#include "io/output_stream.h"
#include "program/option_parser.h"

namespace uptree::program {

// How a program writes the lines that the base words for it.
struct ReporterStyle {
  // An option error ends with " (<program> -h shows the usage)".
  bool pointsToUsage;
  // A file's name is quoted whole when it holds a control byte (fileName).
  bool quotesFileNames;
};

class Reporter : public OptionErrors {
 public:
  // "invalid option -<letter>", a letter that is no option.
  void invalidOption(char letter) final;
  // "no argument for -<letter>", an option whose argument is missing.
  void missingArgument(char letter) final;
  // "no file to read", a command line without the files to read.
  void noFiles();
  // "cannot open <file>: <reason>", for an input that cannot be opened: a fault.
  void cannotOpen(std::string_view file, int error);
  // "write error: <reason>", for standard output that stopped taking bytes: a fault.
  void writeError(int error);

  // True once a fault was reported: the run's status is then 1.
  bool anyFault() const { return failed_; }

 protected:
  // `program` leads every line of the program's own, as "<program>: ".
  Reporter(OutputStream& err, std::string program, ReporterStyle style)
      : err_(err), program_(std::move(program)), style_(style) {}
  ~Reporter() = default;
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;

  // "<program>: <text>", a fault.
  void fault(std::string_view text);
  // "<program>: <text>", and the pointer to the usage where the program has one: a refused
  // command line, which is no fault of the run.
  void usageError(std::string_view text);
  // A line without the program's name.
  void plainLine(std::string_view text);
  // A file's name as this program's lines write it: as it is, or quoted whole (\xHH) when it
  // holds a control byte, so that a line end in a name cannot break a line in two.
  std::string fileName(std::string_view name) const;

 private:
  // "<program>: <text>".
  void line(std::string_view text);

  OutputStream& err_;
  std::string program_;
  ReporterStyle style_;
  bool failed_ = false;
};

// "<reason>", the system's words for an error number.
std::string reasonOf(int error);

}  // namespace uptree::program
