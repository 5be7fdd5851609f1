#include "address/address_reader.h"

#include <array>
#include <optional>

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

// How a PlainScan meets the end of its bytes. Before a stop byte, in a stream's own storage:
// the end is never tested for, whitespace may stand between the parts, and the end met where
// SingleRead would look past it gives up. In one word of a caller's text: the end is tested
// for, ends the address like any byte that continues none of its forms, nothing stands between
// the parts, and no number is larger than the largest part of a FidoNet address.
enum class ScanEnd { stopByte, word };

// The forms of SingleRead in the common forms: without signs, each number's digits and the
// separators plain. A sign or a separator other than the one due makes the scan give up, which
// leaves those to SingleRead.
template <ScanEnd kEnd>
class PlainScan {
 public:
  PlainScan(const char* next, const char* end) : next_(next), end_(end) {}

  const char* next() const { return next_; }
  // Skips whitespace and tells whether a digit follows.
  bool digitFollows() {
    skipWhitespace();
    return isDigit(peek());
  }

  bool address(const Address& current, Address& target) {
    skipWhitespace();
    char c = peek();
    if (c == '.') {
      ++next_;
      target = Address(current.zone, current.net, current.node, 0);
      return number(target.point);
    }
    if (c == '/') {
      ++next_;
      target = Address(current.zone, current.net, 0, 0);
      return nodeAndPoint(target);
    }
    std::int32_t first = 0;
    if (!digits(first) || !separator(c)) return false;
    if (c == '/') {
      ++next_;
      target = Address(current.zone, first, 0, 0);
      return nodeAndPoint(target);
    }
    if (c == ':') {
      ++next_;
      target.zone = first;
      if (!number(target.net) || !separator(c) || c != '/') return false;
      ++next_;
      return nodeAndPoint(target);
    }
    target = Address(current.zone, current.net, first, 0);
    return pointIfDot(target);
  }
  bool number(std::int32_t& value) {
    skipWhitespace();
    return digits(value);
  }

 private:
  static constexpr bool kWord = kEnd == ScanEnd::word;
  // The next byte; at the end of a word a byte that continues no form.
  char peek() const {
    if constexpr (kWord) return next_ != end_ ? *next_ : '\0';
    return *next_;
  }
  void skipWhitespace() {
    if constexpr (!kWord)
      while (isWhitespace(*next_)) ++next_;
  }
  // Skips whitespace to the next byte, which stays unread; false at the end of the input.
  bool separator(char& c) {
    skipWhitespace();
    c = peek();
    return kWord || next_ != end_;
  }
  bool digits(std::int32_t& value) {
    if (!isDigit(peek())) return false;
    std::uint32_t magnitude = 0;
    do {
      magnitude = magnitude * 10u + static_cast<std::uint32_t>(*next_++ - '0');
      if constexpr (kWord)
        if (magnitude > kLargestFidoPart) return false;
    } while (isDigit(peek()));
    value = static_cast<std::int32_t>(magnitude);
    return true;
  }
  bool nodeAndPoint(Address& target) { return number(target.node) && pointIfDot(target); }
  bool pointIfDot(Address& target) {
    char c = 0;
    if (!separator(c)) return false;
    target.point = 0;
    if (c != '.') return true;
    ++next_;
    return number(target.point);
  }

  const char* next_;
  const char* end_;
};

using StreamScan = PlainScan<ScanEnd::stopByte>;
using WordScan = PlainScan<ScanEnd::word>;

// What `read` takes from a scan of `word`, when it reads the word whole.
template <typename Value, typename Read>
std::optional<Value> readWholeWord(std::string_view word, Read read) {
  const char* const end = word.data() + word.size();
  WordScan scan(word.data(), end);
  Value value{};
  if (!read(scan, value) || scan.next() != end) return std::nullopt;
  return value;
}

}  // namespace

bool AddressReader::readPlainRun(ByteStream& in, std::initializer_list<Address*> slots) {
  const char* next = in.unreadBeforeStop();
  if (next == nullptr) return false;
  StreamScan scan(next, in.end());
  std::array<Address, kMostPlainAtOnce> read;
  const Address* before = &current_;
  for (std::size_t k = 0; k < slots.size(); before = &read[k++])
    if (!scan.address(*before, read[k])) return false;
  for (std::size_t k = 0; k < slots.size(); ++k) *slots.begin()[k] = read[k];
  current_ = *before;
  in.skipTo(scan.next());
  return true;
}

std::size_t AddressReader::readPlainPath(ByteStream& in, std::vector<Address>& path) {
  const char* next = in.unreadBeforeStop();
  if (next == nullptr) return 0;
  StreamScan scan(next, in.end());
  std::size_t count = 0;
  Address read;
  for (; scan.digitFollows(); ++count) {
    next = scan.next();
    if (!scan.address(current_, read)) break;
    path.push_back(read);
    current_ = read;
    next = scan.next();
  }
  in.skipTo(next);
  return count;
}

bool readAddress(Address& target, ByteStream& in, const Address& current) {
  return SingleRead(target, in, current).run();
}

std::optional<Address> readFidoAddress(std::string_view word, const Address& current) {
  if (word.empty() || !isDigit(word.front())) return std::nullopt;
  return readWholeWord<Address>(
      word, [&](WordScan& scan, Address& address) { return scan.address(current, address); });
}

std::optional<std::int32_t> readFidoNumber(std::string_view word) {
  return readWholeWord<std::int32_t>(
      word, [](WordScan& scan, std::int32_t& number) { return scan.number(number); });
}

void parseAddressString(Address& target, std::string_view text, const Address& current) {
  ByteStream in = ByteStream::overText(text);
  readAddress(target, in, current);
}

}  // namespace uptree
