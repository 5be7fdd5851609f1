// The address reader over arbitrary bytes, read as the file readers read: address after
// address, each relative to the one before, until the stream fails. Every read must end or
// consume input, and every address read must read back from its own display name. Pairs read
// at once from a file, where they can be, end as the two reads one after the other.

#include <string>
#include <vector>

#include "address/address.h"
#include "address/address_reader.h"
#include "fuzz_support.h"
#include "reading/byte_stream.h"

namespace {

using uptree::Address;
using uptree::ByteStream;
using uptree::fuzz::require;

// A display name is a full address that ends with its point number: it reads back to the same
// four numbers, completely, and leaves the stream usable.
void checkReadsBack(const Address& address) {
  std::string name = uptree::nameOf(address);
  ByteStream in = ByteStream::overText(name);
  Address again = uptree::defaultHeadAddress();
  bool complete = uptree::readAddress(again, in, Address());
  require(complete && !in.failed(), "a display name does not read completely");
  require(again == address, "a display name reads back to another address");
}

// A stream over a scratch file that holds the text, as the file readers read it: with the stop
// byte behind it that reads at once need.
ByteStream overScratchFile(const char* name, std::string_view text) {
  int error = 0;
  ByteStream in =
      ByteStream::overFile(uptree::fuzz::ScratchFolder::instance().write(name, text), error);
  require(error == 0, "cannot read a scratch file");
  return in;
}

// Reads the text as pairs twice, from a file at once where a pair allows and else address by
// address, and from the text address by address: after every pair both sides hold the same.
void checkPlainPairs(std::string_view text) {
  ByteStream atOnce = overScratchFile("pairs", text);
  ByteStream single = ByteStream::overText(text);
  uptree::AddressReader fast;
  uptree::AddressReader exact;
  Address fastPair[2];
  Address exactPair[2];
  std::size_t pairs = 0;
  while (!single.failed()) {
    require(++pairs <= text.size() + 1, "reading pairs does not come to an end");
    bool plain = fast.readPlainPair(atOnce, fastPair[0], fastPair[1]);
    if (!plain) {
      fast.read(atOnce, fastPair[0]);
      fast.read(atOnce, fastPair[1]);
    }
    bool complete = exact.read(single, exactPair[0]).complete;
    complete = exact.read(single, exactPair[1]).complete && complete;
    require(!plain || (complete && !single.failed()), "a pair read at once is not complete");
    require(fastPair[0] == exactPair[0] && fastPair[1] == exactPair[1] &&
                fast.current() == exact.current() && atOnce.failed() == single.failed() &&
                atOnce.position() == single.position(),
            "a pair read at once ends otherwise than two reads");
  }
}

// Reads the text as paths, from a file at once as far as the addresses allow and else one
// address, and from the text address by address: the same addresses, positions and current
// address.
void checkPlainPaths(std::string_view text) {
  ByteStream atOnce = overScratchFile("paths", text);
  ByteStream single = ByteStream::overText(text);
  uptree::AddressReader fast;
  uptree::AddressReader exact;
  std::vector<Address> path;
  Address fastSlot;
  Address exactSlot;
  std::size_t rounds = 0;
  while (!single.failed()) {
    require(++rounds <= text.size() + 1, "reading paths does not come to an end");
    path.clear();
    fast.readPlainPath(atOnce, path);
    for (const Address& address : path) {
      bool complete = exact.read(single, exactSlot).complete;
      require(complete && !single.failed() && address == exactSlot,
              "an address of a path read at once is not that of a single read");
    }
    if (!path.empty()) fastSlot = path.back();
    fast.read(atOnce, fastSlot);
    exact.read(single, exactSlot);
    require(fastSlot == exactSlot && fast.current() == exact.current() &&
                atOnce.failed() == single.failed() && atOnce.position() == single.position(),
            "a path read at once ends otherwise than single reads");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = uptree::fuzz::asText(data, size);

  Address head = uptree::defaultHeadAddress();
  uptree::parseAddressString(head, text, Address());
  checkReadsBack(head);

  ByteStream in = ByteStream::overText(text);
  Address current;
  Address target = uptree::defaultHeadAddress();
  std::size_t reads = 0;
  while (!in.failed()) {
    require(++reads <= size + 1, "reading addresses does not come to an end");
    bool complete = uptree::readAddress(target, in, current);
    current = target;
    require(complete || in.failed(), "an incomplete address leaves the stream usable");
    checkReadsBack(target);
  }
  checkPlainPairs(text);
  checkPlainPaths(text);
  return 0;
}
