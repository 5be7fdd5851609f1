#pragma once

// The network's structure as the nodelist gives it, read entry by entry in the file's order:
// each entry hangs under the coordinator of the moment (zone, region, net's host, hub, or the
// boss of a point list), and the entries of the chosen part are written out as they come.
// Memory is the addresses of the part written so far and the coordinators of the moment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "address/address.h"
#include "nodelist/address_set.h"
#include "nodelist/diagnostics.h"
#include "nodelist/entry.h"
#include "nodelist/info_word.h"
#include "nodelist/list_writer.h"

namespace uptree::nodelist {

// The part of the network a run writes, and its root.
struct Part {
  enum class Kind { whole, zone, region, net, subtree };
  Kind kind = Kind::whole;
  // The part's coordinator, or for a subtree the entry at its top; not used for the whole.
  Address root;

  // "zone 2", "region 2:50", "net 2:5020" or the address of a subtree's top.
  std::string description() const;
};

class Hierarchy {
 public:
  // `word` is the info list's, none when no info list is written.
  Hierarchy(const Part& part, std::optional<WordField> word, ListWriter& writer,
            Diagnostics& diagnostics);

  // A new file begins: no coordinator of the moment is known but the zone of the chosen part.
  void startFile(std::string_view file);
  // Hangs an entry of the current file under the coordinator of the moment.
  void take(const Entry& entry, std::uint64_t line);
  // A line was passed over. When it was a coordinator's, the entries under it are passed over
  // too, each with a line that names it.
  void passOver(Keyword keyword, std::uint64_t line);

  // True once the root of the chosen part was met.
  bool rootFound() const { return rootFound_; }

 private:
  // A coordinator of the moment: none, a known address, or lost because its line was passed
  // over (quietly when its entries need no line of their own).
  struct Slot {
    enum class State { none, known, lost };
    State state = State::none;
    Address address;
    std::uint64_t lostAt = 0;
    bool quiet = false;
    // Its line was written as part of the chosen part: the entries under it are in the part.
    bool inPart = false;
    // A zone taken from the chosen part, its Zone line not read in this file.
    bool assumed = false;

    static Slot known(const Address& address, bool inPart);
    static Slot lost(std::uint64_t line, bool quiet);
  };
  enum class Placed { outside, written, listedAlready };

  // The coordinator a new entry with this keyword hangs under.
  const Slot* uplinkSlot(Keyword keyword) const;
  Address addressOf(const Entry& entry, const Slot* uplink) const;
  // Makes `slot` the coordinator of the moment at the level of `keyword`; the levels below it
  // start anew.
  void enter(Keyword keyword, const Slot& slot);
  void takeBoss(const Address& boss, std::uint64_t line);
  // True when the points of `boss` could belong to the chosen part, were it listed.
  bool pointsMayBelong(const Address& boss) const;
  // True when the entry would hang, inside the part, under a zone coordinator not yet read.
  bool underUnreadZone(const Slot& uplink, const Address& address) const;
  // An entry whose coordinator is not known: no Zone line, or its line was passed over.
  void passOverUnder(const Entry& entry, const Slot& uplink, std::uint64_t line);
  Placed place(const Entry& entry, const Address& address, const std::optional<Address>& uplink,
               bool uplinkInPart, std::uint64_t line);
  bool isRoot(const Address& address, const std::optional<Address>& uplink) const;
  // True when the entry hangs under an entry of the part written before it.
  bool belowRoot(const Address& address, bool uplinkInPart) const;
  void writeWord(const Entry& entry, const Address& address, std::uint64_t line);

  const Part part_;
  const std::optional<WordField> word_;
  ListWriter& writer_;
  Diagnostics& diagnostics_;
  std::string file_;
  Slot zone_;
  Slot region_;
  Slot net_;
  Slot hub_;
  Slot boss_;
  std::optional<Address> firstZone_;
  AddressSet written_;
  bool rootFound_ = false;
  // The node of a point chosen by -a was met, whether or not it is in the part.
  bool rootsNodeSeen_ = false;
};

}  // namespace uptree::nodelist
