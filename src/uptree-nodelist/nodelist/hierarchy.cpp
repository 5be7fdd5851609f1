/*
 * Rebuilds the tree from the order of the lines: slots for zone, region, net, hub and boss
 * remember the coordinators that the next entries belong to. take finds an entry's uplink slot,
 * derives its address from it, lets place decide whether it is in the chosen part and write it,
 * and stores the outcome with enter for the lines below. Lines must therefore come in file order,
 * after startFile. The set of written addresses is kept from file to file, so a later file can
 * continue the part and repeats are noticed.
 */
#include "nodelist/hierarchy.h"

#include <algorithm>

#include "bytes/byte_rules.h"

namespace uptree::nodelist {

std::string Part::description() const {
  const std::string zoneNet = std::to_string(root.zone) + ":" + std::to_string(root.net);
  switch (kind) {
    case Kind::whole:
      return "the network";
    case Kind::zone:
      return "zone " + std::to_string(root.zone);
    case Kind::region:
      return "region " + zoneNet;
    case Kind::net:
      return "net " + zoneNet;
    case Kind::subtree:
      break;
  }
  return nameOf(root);
}

namespace {

Address nodeOf(const Address& address) {
  return Address(address.zone, address.net, address.node, 0);
}

Address hostOf(const Address& address) {
  return Address(address.zone, address.net, 0, 0);
}

// A zone's coordinator has the zone number as its net: 2:5020/100.3 gives 2:2/0 here, 2:5020/0
// from hostOf and 2:5020/100 from nodeOf.
Address zoneOf(const Address& address) {
  return Address(address.zone, address.zone, 0, 0);
}

}  // namespace

Hierarchy::Slot Hierarchy::Slot::known(const Address& address, bool inPart) {
  Slot slot;
  slot.state = State::known;
  slot.address = address;
  slot.inPart = inPart;
  return slot;
}

// `line` is the number that messages about the entries below will name; `quiet` keeps those
// messages back.
Hierarchy::Slot Hierarchy::Slot::lost(std::uint64_t line, bool quiet) {
  Slot slot;
  slot.state = State::lost;
  slot.lostAt = line;
  slot.quiet = quiet;
  return slot;
}

Hierarchy::Hierarchy(const Part& part, std::optional<WordField> word, ListWriter& writer,
                     Diagnostics& diagnostics)
    : part_(part), word_(word), writer_(writer), diagnostics_(diagnostics) {}

void Hierarchy::startFile(std::string_view file) {
  file_ = file;
  Slot zone;
  // For a part, a file may start below the zone level, so the zone is taken from the part's root.
  // It counts as in the part only if an earlier file wrote it. For the whole network the slot
  // stays empty until a Zone line fills it.
  if (part_.kind != Part::Kind::whole) {
    const Address address = zoneOf(part_.root);
    zone = Slot::known(address, written_.contains(address));
    zone.assumed = true;
  }
  enter(Keyword::zone, zone);
}

// Entering a level empties the ones below it, or entries would join a coordinator of the previous
// branch. Zone and region also become the net, because nodes may follow them directly. Nodes and
// points change nothing, so the slots stay as they were for the next line.
void Hierarchy::enter(Keyword keyword, const Slot& slot) {
  switch (keyword) {
    case Keyword::zone:
      zone_ = slot;
      region_ = Slot{};
      net_ = slot;
      break;
    case Keyword::region:
      region_ = slot;
      net_ = slot;
      break;
    case Keyword::host:
      net_ = slot;
      break;
    case Keyword::hub:
      hub_ = slot;
      boss_ = Slot{};
      return;
    case Keyword::boss:
      boss_ = slot;
      return;
    case Keyword::node:
    case Keyword::point:
    case Keyword::unknown:
      return;
  }
  hub_ = Slot{};
  boss_ = Slot{};
}

const Hierarchy::Slot* Hierarchy::uplinkSlot(Keyword keyword) const {
  switch (keyword) {
    case Keyword::region:
      return &zone_;
    case Keyword::host:
      // Testing for none, not for known, lets a lost region still claim its nets; otherwise they
      // would move up to the zone. The same holds for boss and hub below.
      return region_.state != Slot::State::none ? &region_ : &zone_;
    case Keyword::hub:
      return &net_;
    case Keyword::node:
      if (boss_.state != Slot::State::none) return &boss_;
      return hub_.state != Slot::State::none ? &hub_ : &net_;
    case Keyword::point:
      return &boss_;
    case Keyword::zone:
    case Keyword::boss:
    case Keyword::unknown:
      break;
  }
  return nullptr;
}

Address Hierarchy::addressOf(const Entry& entry, const Slot* uplink) const {
  // Binding to the reference keeps the temporary empty address alive until the function returns.
  const Address& at = uplink ? uplink->address : Address();
  switch (entry.keyword) {
    case Keyword::zone:
      return Address(entry.number, entry.number, 0, 0);
    case Keyword::region:
    case Keyword::host:
      return Address(at.zone, entry.number, 0, 0);
    case Keyword::hub:
      return Address(at.zone, at.net, entry.number, 0);
    case Keyword::node:
    case Keyword::point:
      // Under a Boss line even a plain node entry is a point. Elsewhere its number replaces the
      // node: 101 below hub 2:5020/100 gives 2:5020/101.
      if (uplink == &boss_) return Address(at.zone, at.net, at.node, entry.number);
      return Address(at.zone, at.net, entry.number, 0);
    case Keyword::boss:
    case Keyword::unknown:
      break;
  }
  return entry.boss;
}

void Hierarchy::passOverUnder(const Entry& entry, const Slot& uplink, std::uint64_t line) {
  if (entry.keyword == Keyword::point && uplink.state == Slot::State::none) {
    diagnostics_.damage(file_, line, Fault::pointWithoutBoss, std::string_view());
    return;
  }
  if (uplink.state == Slot::State::none) {
    diagnostics_.damage(file_, line, Fault::noZone, std::string_view());
  } else if (!uplink.quiet) {
    diagnostics_.damage(file_, line, Fault::underDamagedLine, std::to_string(uplink.lostAt));
  }
  // A coordinator's own entries are lost with it, and said to be lost as its own are.
  const bool lostHere = uplink.state == Slot::State::none;
  enter(entry.keyword, lostHere ? Slot::lost(line, false) : uplink);
}

// True when the uplink is a zone that startFile assumed, it is the part's root, and no line has
// given it yet. With zone 2 chosen, a region before any Zone line would hang under an unwritten
// 2:2/0. The entry that is the root itself is let through.
bool Hierarchy::underUnreadZone(const Slot& uplink, const Address& address) const {
  return uplink.assumed && !uplink.inPart && uplink.address == part_.root && address != part_.root;
}

void Hierarchy::take(const Entry& entry, std::uint64_t line) {
  if (entry.keyword == Keyword::boss) return takeBoss(entry.boss, line);
  const Slot* uplink = uplinkSlot(entry.keyword);
  if (uplink && uplink->state != Slot::State::known) return passOverUnder(entry, *uplink, line);
  const Address address = addressOf(entry, uplink);
  // An empty slot makes the message say that there is no Zone line.
  if (uplink && underUnreadZone(*uplink, address)) return passOverUnder(entry, Slot{}, line);
  std::optional<Address> uplinkAddress;
  if (uplink) {
    uplinkAddress = uplink->address;
  } else {
    // A zone. uptree draws one tree: every later zone hangs under the first zone's coordinator.
    // In a part a zone is the root or outside, and this uplink is never written.
    if (!firstZone_) firstZone_ = address;
    // After zones 1 and 2, 2:2/0 gets the uplink 1:1/0. A repeat of the first zone gets none, so
    // in the whole network it counts as the root again and place reports it as listed already.
    if (*firstZone_ != address) uplinkAddress = firstZone_;
  }
  const bool uplinkInPart = uplink ? uplink->inPart : part_.kind == Part::Kind::whole;
  // When the root is a point such as 2:5020/100.3, its node lies outside the part and never enters
  // written_, yet its Boss line must count as listed. Points are excluded because number 0 under a
  // Boss gives the node's own address.
  if (part_.kind == Part::Kind::subtree && uplink != &boss_ && address == nodeOf(part_.root))
    rootsNodeSeen_ = true;
  switch (place(entry, address, uplinkAddress, uplinkInPart, line)) {
    case Placed::outside:
      return enter(entry.keyword, Slot::known(address, false));
    case Placed::written:
      return enter(entry.keyword, Slot::known(address, true));
    case Placed::listedAlready:
      // The entries under a coordinator listed twice are passed over with it.
      return enter(entry.keyword, Slot::lost(line, false));
  }
}

bool Hierarchy::pointsMayBelong(const Address& boss) const {
  const Address& root = part_.root;
  switch (part_.kind) {
    case Part::Kind::whole:
      return true;
    case Part::Kind::zone:
      return boss.zone == root.zone;
    case Part::Kind::region:
      // A region's nets have other net numbers, so membership shows only in whether the net's
      // coordinator was written.
      return boss.zone == root.zone && (boss.net == root.net || written_.contains(hostOf(boss)));
    case Part::Kind::net:
      return boss.zone == root.zone && boss.net == root.net;
    case Part::Kind::subtree:
      break;
  }
  return boss == nodeOf(root) || root == zoneOf(boss) || written_.contains(hostOf(boss));
}

void Hierarchy::takeBoss(const Address& boss, std::uint64_t line) {
  const bool inPart = written_.contains(boss);
  const bool listed = inPart || (boss == nodeOf(part_.root) && rootsNodeSeen_);
  // A boss outside the part is no fault; one whose points may be in it and is not listed is.
  if (listed || !pointsMayBelong(boss)) return enter(Keyword::boss, Slot::known(boss, inPart));
  diagnostics_.damage(file_, line, Fault::bossNotListed, boss);
  // Quiet, because the message about the boss already says that its points are left out.
  enter(Keyword::boss, Slot::lost(line, true));
}

bool Hierarchy::isRoot(const Address& address, const std::optional<Address>& uplink) const {
  // In the whole network only the first zone has no uplink.
  return part_.kind == Part::Kind::whole ? !uplink : address == part_.root;
}

bool Hierarchy::belowRoot(const Address& address, bool uplinkInPart) const {
  if (!uplinkInPart) return false;
  // An uplink in the part is not enough for a net: with 2:50 chosen, net 2:5020 may hang under
  // 2:50/0 and still is another net.
  return part_.kind != Part::Kind::net ||
         (address.zone == part_.root.zone && address.net == part_.root.net);
}

Hierarchy::Placed Hierarchy::place(const Entry& entry, const Address& address,
                                   const std::optional<Address>& uplink, bool uplinkInPart,
                                   std::uint64_t line) {
  const bool root = isRoot(address, uplink);
  if (!root && !belowRoot(address, uplinkInPart)) return Placed::outside;
  // Comes after the check for the part, so repeats outside it cause no message, and before any
  // writing, so a repeat adds neither link nor word.
  if (!written_.insert(address)) {
    diagnostics_.damage(file_, line, Fault::listedAlready, address);
    return Placed::listedAlready;
  }
  if (root) {
    rootFound_ = true;
  } else {
    // The uplink is set here: without one, an entry is either the root or was turned away as
    // outside.
    writer_.link(*uplink, address);
  }
  writeWord(entry, address, line);
  return Placed::written;
}

void Hierarchy::writeWord(const Entry& entry, const Address& address, std::uint64_t line) {
  if (!word_) return;
  const std::string_view word = wordOf(entry, *word_);
  if (word.empty()) return;
  if (std::any_of(word.begin(), word.end(), isWhitespace)) {
    diagnostics_.damage(file_, line, Fault::wordNotOneWord, word);
    return;
  }
  writer_.info(address, word);
}

void Hierarchy::passOver(Keyword keyword, std::uint64_t line) {
  enter(keyword, Slot::lost(line, false));
}

}  // namespace uptree::nodelist
