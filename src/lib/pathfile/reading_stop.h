#pragma once

// Where and why a reader stopped before it had used all of its file, as its byte stream and
// its last address reads tell it, and the words that say so.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address/address_reader.h"
#include "reading/byte_stream.h"

namespace uptree {

// Why a reader stopped before it had used all of its file.
enum class StopReason {
  notAnAddress,       // an address began, and a number in it found no digit
  cutOffByTheEnd,     // an address began, and the file ended inside it
  noDownlinkFollows,  // a link list ended after an uplink read complete
  noWordFollows,      // an info list ended after an address read complete
};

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

// The bytes the stop quotes: from its place up to the next whitespace, or its item's end.
inline std::string_view stoppedItem(const ByteStream& in, const ReadingStop& stop) {
  return in.itemAt(stop.at).substr(0, stop.itemEnd - stop.at);
}

// "<file>:<line>: reading stopped at '<item>': <reason>", the line every program that reads
// these files writes behind its name when a reading stops. The item is cut to 40 bytes, and a
// byte that would not show plainly is written \xHH.
std::string readingStoppedText(std::string_view file, std::size_t line, std::string_view item,
                               StopReason reason);

}  // namespace uptree
