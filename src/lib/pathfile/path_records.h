#pragma once

// The records of a path file, as GoldEd and uptree-paths write them: two words (the area and
// the message number), then the path, addresses each beginning with a digit, the first of a
// record relative to the head address and every other to the one before it. Lines mean
// nothing: a record may run over several lines, one line may hold several. The path ends at
// the first byte behind it that is not whitespace and cannot begin an address.

#include <optional>
#include <string_view>
#include <vector>

#include "address/address.h"
#include "address/address_reader.h"
#include "pathfile/reading_stop.h"
#include "reading/byte_stream.h"

namespace uptree {

// What becomes of the byte that ends a path. A tree needs no area and passes it over, with
// whatever word it begins; where the area matters, the byte begins the next record's first
// word.
enum class PathEnd { dropped, beginsNextRecord };

struct PathRecord {
  std::string_view area;    // the first word, as it stands in the input
  std::string_view number;  // the second word
  std::vector<Address> path;
};

class PathRecordReader {
 public:
  // Reads `in`, which outlives the reader, through `addresses`, the reader of the run.
  PathRecordReader(ByteStream& in, AddressReader& addresses, const Address& head, PathEnd end)
      : in_(in), addresses_(addresses), head_(head), slot_(head), end_(end) {}

  // Reads the next record into `record`; false, with nothing read, once the input has failed.
  // A record that the end of the file or an address that is not complete cuts short is given
  // with what it holds, and is the last.
  bool next(PathRecord& record) {
    if (in_.failed()) return false;
    record.path.clear();
    record.area = {};
    record.number = {};
    addresses_.restartFrom(head_);
    in_.takeWord(record.area);
    in_.takeWord(record.number);
    readPath(record.path);
    return true;
  }

  // Where the reading stopped before the end of the file, when it did.
  const std::optional<ReadingStop>& stop() const { return stop_; }

 private:
  // Addresses, each beginning with a digit, up to the first byte that cannot begin one. An
  // address that is not complete ends the reading, and is the place where it stopped. `slot_`
  // holds the last address read, whose fields an address read incomplete keeps.
  void readPath(std::vector<Address>& path) {
    for (;;) {
      if (addresses_.readPlainPath(in_, path) > 0) {
        slot_ = path.back();
        stop_.reset();
      }
      if (!in_.digitFollows()) break;
      stop_ = stopAtFailedRead(in_, addresses_.read(in_, slot_));
      path.push_back(slot_);
    }
    char terminator = 0;
    if (in_.readChar(terminator) && end_ == PathEnd::beginsNextRecord) in_.putBack();
  }

  ByteStream& in_;
  AddressReader& addresses_;
  const Address head_;
  Address slot_;
  const PathEnd end_;
  std::optional<ReadingStop> stop_;
};

}  // namespace uptree
