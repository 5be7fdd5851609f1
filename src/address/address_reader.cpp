#include "address/address_reader.h"

namespace uptree {

namespace {

// One call of readAddress: `c` is the character variable of the call, which keeps its last
// value when a later character read fails, and `complete` falls on the first failed number.
class SingleRead {
 public:
  SingleRead(Address& target, ByteStream& in, const Address& current)
      : target_(target), in_(in), current_(current) {}

  bool run() {
    if (!in_.readChar(c_)) return false;  // no address begins: target stays as it was
    if (c_ == '.') {
      takeZoneNetNodeFromCurrent();
      number(target_.point);
    } else if (c_ == '/') {
      takeZoneNetFromCurrent();
      number(target_.node);
      pointRule();
    } else {
      in_.putBack();
      std::int32_t first = 0;
      if (!in_.readNumber(first)) return false;  // no number where one is due at the start
      in_.readChar(c_);
      if (c_ == '/') {
        target_.zone = current_.zone;
        target_.net = first;
        number(target_.node);
        pointRule();
      } else if (c_ == ':') {
        target_.zone = first;
        number(target_.net);
        in_.readChar(c_);  // the separator between net and node is not examined
        number(target_.node);
        pointRule();
      } else {
        takeZoneNetFromCurrent();
        target_.node = first;
        pointAfter();
      }
    }
    return complete_;
  }

 private:
  void takeZoneNetFromCurrent() {
    target_.zone = current_.zone;
    target_.net = current_.net;
  }
  void takeZoneNetNodeFromCurrent() {
    takeZoneNetFromCurrent();
    target_.node = current_.node;
  }
  void number(std::int32_t& field) {
    if (!in_.readNumber(field)) complete_ = false;
  }
  // Looks past whitespace for a "." that opens the point part; a failed look-ahead leaves in
  // c the character read before it, which decides as well.
  void pointRule() {
    in_.readChar(c_);
    pointAfter();
  }
  void pointAfter() {
    if (c_ == '.') {
      number(target_.point);
    } else {
      in_.putBack();
      target_.point = 0;
    }
  }

  Address& target_;
  ByteStream& in_;
  const Address& current_;
  char c_ = 0;
  bool complete_ = true;
};

}  // namespace

bool readAddress(Address& target, ByteStream& in, const Address& current) {
  return SingleRead(target, in, current).run();
}

void parseAddressString(Address& target, std::string_view text, const Address& current) {
  ByteStream in = ByteStream::overText(text);
  readAddress(target, in, current);
}

}  // namespace uptree
