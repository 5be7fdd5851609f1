#pragma once

// The one writer of uptree-routes' lines on standard error, every one of them worded here:
//   uptree-routes: cannot open <file>: <reason>
//   uptree-routes: <file>:<line>: reading stopped at '<item>': <reason>
//   uptree-routes: write error: <reason>
//   uptree-routes: <option and usage errors> (uptree-routes -h shows the usage)
// and the out-of-memory line. Any line but an option error means the run ends with status 1.

#include <cstddef>
#include <string_view>

#include "io/output_stream.h"
#include "pathfile/reading_stop.h"
#include "program/option_parser.h"

namespace uptree::routes {

class Diagnostics final : public program::OptionErrors {
 public:
  explicit Diagnostics(OutputStream& err) : err_(err) {}

  void cannotOpen(std::string_view file, int error);
  void readingStopped(std::string_view file, std::size_t line, std::string_view item,
                      StopReason reason);
  void writeError(int error);

  // Option errors, each with a pointer to the usage text.
  void invalidOption(char letter) override;
  void missingArgument(char letter) override;
  void noFiles();

  // True once a line other than an option error has been written: the status is then 1.
  bool anyFault() const { return failed_; }

 private:
  void line(std::string_view text);
  void usageError(std::string_view text);

  OutputStream& err_;
  bool failed_ = false;
};

}  // namespace uptree::routes
