#pragma once

// Where a reader stopped, as its byte stream and its last address reads tell it.

#include <cstddef>
#include <optional>
#include <string>

#include "address/address_reader.h"
#include "input/read_report.h"
#include "io/byte_stream.h"

namespace uptree {

struct ReadingStop {
  std::size_t at;  // offset of the quoted item in the file
  StopReason reason;
};

// An address read that began and is not complete: at the byte where a digit was due, or, when
// the file ended inside the address, at its first byte.
inline ReadingStop stopInside(const ByteStream& in, const AddressRead& read) {
  if (in.failure() == StreamFailure::notADigit) return {in.failedAt(), StopReason::notAnAddress};
  return {read.start, StopReason::cutOffByTheEnd};
}

// An address read that ends the reading: nothing to say when no address began (the file ended
// cleanly), else why it is not complete.
inline std::optional<ReadingStop> stopAtFailedRead(const ByteStream& in, const AddressRead& read) {
  if (read.began && !read.complete) return stopInside(in, read);
  return std::nullopt;
}

inline void reportStop(ReadReport& report, const std::string& fileName, const ByteStream& in,
                       const std::optional<ReadingStop>& stop) {
  if (stop) report.readingStopped(fileName, in.lineAt(stop->at), in.itemAt(stop->at), stop->reason);
}

}  // namespace uptree
