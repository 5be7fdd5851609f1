#pragma once

// Where a reader stopped, as its byte stream and its last address reads tell it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address/address_reader.h"
#include "input/read_report.h"
#include "reading/byte_stream.h"

namespace uptree {

struct ReadingStop {
  std::size_t at;  // offset of the quoted item in the file
  StopReason reason;
  std::size_t itemEnd = SIZE_MAX;  // the quoted item ends here at the latest
};

// Whether an address read found something before the end of the file. A read that begins at
// the end-of-file mark of a DOS or OS/2 file finds the end there, as if the mark were not
// written.
inline bool beganBeforeTheEnd(const ByteStream& in, const AddressRead& read) {
  return read.began && !in.endOfFileMarkAt(read.start);
}

// An address read that began and is not complete: at the byte where a digit was due, or, when
// the file ended inside the address, at its first byte.
inline ReadingStop stopInside(const ByteStream& in, const AddressRead& read) {
  if (in.failure() == StreamFailure::notADigit) return {in.failedAt(), StopReason::notAnAddress};
  return {read.start, StopReason::cutOffByTheEnd};
}

// An address read that ends the reading: nothing to say when no address began before the end
// of the file (the file ended cleanly), else why it is not complete.
inline std::optional<ReadingStop> stopAtFailedRead(const ByteStream& in, const AddressRead& read) {
  if (beganBeforeTheEnd(in, read) && !read.complete) return stopInside(in, read);
  return std::nullopt;
}

inline void reportStop(ReadReport& report, const std::string& fileName, const ByteStream& in,
                       const std::optional<ReadingStop>& stop) {
  if (!stop) return;
  std::string_view item = in.itemAt(stop->at).substr(0, stop->itemEnd - stop->at);
  report.readingStopped(fileName, in.lineAt(stop->at), item, stop->reason);
}

}  // namespace uptree
