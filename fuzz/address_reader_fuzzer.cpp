// The address reader over arbitrary bytes, read as the file readers read: address after
// address, each relative to the one before, until the stream fails. Every read must end or
// consume input, and every address read must read back from its own display name.

#include <string>

#include "address/address.h"
#include "address/address_reader.h"
#include "fuzz_support.h"
#include "io/byte_stream.h"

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
  return 0;
}
