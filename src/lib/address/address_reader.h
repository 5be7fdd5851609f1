#pragma once

// Reading address text, where the parts an address leaves out come from the address before it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "address/address.h"
#include "reading/byte_stream.h"

namespace uptree {

// Reads one address from `in` into `target`. Parts the text leaves out come from `current`,
// a point left out is 0, and a field whose number cannot be read keeps its value. Returns
// `complete`: true when the first character and every number of the address were read; the
// look-ahead for a "." behind the node number may still have met the end of the input and
// left the stream failed. Where no address begins at all, target is left as it was.
bool readAddress(Address& target, ByteStream& in, const Address& current);

// The parts of an address as FidoNet software writes them (FTS-0001) are 16 bits wide.
inline constexpr std::uint32_t kLargestFidoPart = 0xFFFF;

// Reads `word` whole as one address in a form FidoNet software writes: F, N/F or Z:N/F, each
// with an optional .P, in digits and those separators alone, every number at most
// kLargestFidoPart. The parts it leaves out come from `current`, as readAddress takes them,
// which reads such a word as the same address. Nothing when `word` is not one such address.
std::optional<Address> readFidoAddress(std::string_view word, const Address& current);

// Reads `word` whole as one number of such an address: digits alone, with any number of
// leading zeros, at most kLargestFidoPart. Nothing when `word` is not one such number.
std::optional<std::int32_t> readFidoNumber(std::string_view word);

// Reads an address from a command-line text; whatever follows it is ignored and failures are
// not reported.
void parseAddressString(Address& target, std::string_view text, const Address& current);

// What one read of the run's reader did: whether an address began (a byte other than
// whitespace was left where the read started), where, and whether it was read complete.
struct AddressRead {
  bool began = false;
  bool complete = false;
  std::size_t start = 0;
};

// The reader of a run's input files, which holds the current address: each read takes the
// parts its text leaves out from it, and its result, a failed read's included, becomes the new
// current address. One reader serves every file of a run, so the first address of a file is
// relative to the last one read before it.
class AddressReader {
 public:
  AddressReader() = default;

  const Address& current() const { return current_; }
  // Makes `address` the current address, as a path file does at every record.
  void restartFrom(const Address& address) { current_ = address; }

  // Reads into `slot`, whose fields keep their values where the read cannot fill them;
  // `complete` is readAddress's.
  AddressRead read(ByteStream& in, Address& slot) {
    AddressRead read;
    read.began = in.skipToNext();
    read.start = in.position();
    read.complete = readAddress(slot, in, current_);
    current_ = slot;
    return read;
  }

  // Reads two addresses, the second relative to the first, both written in the common forms
  // (without signs, each number's digits and the separators plain, where the input goes on
  // behind them), and makes the second the current address. Otherwise it reads neither and
  // returns false, and read() takes over from the same byte. Both ways end with the same
  // addresses, position and current address.
  bool readPlainPair(ByteStream& in, Address& first, Address& second) {
    return readPlainRun(in, {&first, &second});
  }
  // Reads addresses in the common forms onto the end of `path`, each relative to the one
  // before, for as long as a digit begins the next one and it is plain; stops in front of the
  // first that is not, or of the first byte after whitespace that is no digit. Returns how
  // many it read.
  std::size_t readPlainPath(ByteStream& in, std::vector<Address>& path);

 private:
  static constexpr std::size_t kMostPlainAtOnce = 2;
  // Up to kMostPlainAtOnce addresses, each relative to the one before, read all or none.
  bool readPlainRun(ByteStream& in, std::initializer_list<Address*> slots);

  Address current_;
};

}  // namespace uptree
