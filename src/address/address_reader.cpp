#include "address/address_reader.h"

namespace uptree {

namespace {

// One call of readAddress, form by form: .P; /F[.P]; then, from a first number, F[.P], N/F[.P]
// and Z:N/F[.P]. `complete` falls with the first number that cannot be read; the fields of
// such numbers keep their values.
//
// The stale-byte rule: the call has one character variable, c_. A character read that fails
// (the input has ended) leaves in it the byte read before, and the tests that follow see that
// byte. So "3:60.7" at the end of the input, whose look-ahead behind the node finds nothing,
// still sees the "." read as the separator after the net, and tries for a point.
class SingleRead {
 public:
  SingleRead(Address& target, ByteStream& in, const Address& current)
      : target_(target), in_(in), current_(current) {}

  bool run() {
    if (!in_.readChar(c_)) return false;  // no address begins: target stays as it was
    if (c_ == '.') {
      useCurrent(current_.zone, current_.net, current_.node);
      number(target_.point);
      return complete_;
    }
    if (c_ == '/') {
      useCurrent(current_.zone, current_.net);
      nodeAndPoint();
      return complete_;
    }
    in_.putBack();
    std::int32_t first = 0;
    if (!in_.readNumber(first)) return false;  // no number where one is due at the start
    switch (nextChar()) {
      case '/':  // N/F
        useCurrent(current_.zone, first);
        nodeAndPoint();
        break;
      case ':':  // Z:N/F, whatever byte stands between N and F
        target_.zone = first;
        number(target_.net);
        nextChar();
        nodeAndPoint();
        break;
      default:  // F, with c_ already the byte behind it
        useCurrent(current_.zone, current_.net, first);
        pointIfDot();
    }
    return complete_;
  }

 private:
  // Reads the next non-whitespace byte into c_ and returns c_, which keeps the byte read
  // before when the input has ended.
  char nextChar() {
    in_.readChar(c_);
    return c_;
  }
  void useCurrent(std::int32_t zone, std::int32_t net) {
    target_.zone = zone;
    target_.net = net;
  }
  void useCurrent(std::int32_t zone, std::int32_t net, std::int32_t node) {
    useCurrent(zone, net);
    target_.node = node;
  }
  void number(std::int32_t& field) {
    if (!in_.readNumber(field)) complete_ = false;
  }
  // The node, then a look past whitespace for the "." of a point.
  void nodeAndPoint() {
    number(target_.node);
    nextChar();
    pointIfDot();
  }
  // A "." in c_ opens the point; any other byte goes back to the input and the point is 0.
  void pointIfDot() {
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
