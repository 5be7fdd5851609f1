#pragma once

// A reader's stop, handed to the run's report.

#include <optional>
#include <string>

#include "input/read_report.h"
#include "pathfile/reading_stop.h"
#include "reading/byte_stream.h"

namespace uptree {

inline void reportStop(ReadReport& report, const std::string& fileName, const ByteStream& in,
                       const std::optional<ReadingStop>& stop) {
  if (!stop) return;
  report.readingStopped(fileName, in.lineAt(stop->at), stoppedItem(in, *stop), stop->reason);
}

}  // namespace uptree
