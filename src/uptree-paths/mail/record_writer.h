#pragma once

// Writes records as a path file that uptree -g reads record by record as written:
//   <area tag> <message number> <path>
// one to a line. uptree -g takes a record's first byte after its path to end that path, and
// reads on into the next record from the byte after it; so a tag must be two bytes or longer,
// must not begin with a digit, ".", "/" or ":" (they would continue the path before it) and
// must hold no whitespace. A tag that breaks one of these rules, or begins with "AREA:", is
// written in its safe form (safe_tag.h).

#include <string>

#include "io/output_stream.h"
#include "mail/format_reader.h"

namespace uptree::mail {

class RecordWriter final : public RecordSink {
 public:
  explicit RecordWriter(OutputStream& out) : out_(out) {}
  void take(const PathRecord& record) override;

 private:
  OutputStream& out_;
  std::string line_;
};

}  // namespace uptree::mail
