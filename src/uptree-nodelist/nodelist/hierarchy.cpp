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

Hierarchy::Hierarchy(const Part& part, WordField word, ListWriter& writer, Diagnostics& diagnostics)
    : part_(part), word_(word), writer_(writer), diagnostics_(diagnostics) {}

void Hierarchy::startFile(std::string_view file) {
  file_ = file;
  Slot zone;
  if (part_.kind != Part::Kind::whole) {
    zone.state = Slot::State::known;
    zone.address = Address(part_.root.zone, part_.root.zone, 0, 0);
  }
  enter(Keyword::zone, zone);
}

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
  enter(entry.keyword, lostHere ? Slot{Slot::State::lost, Address(), line, false} : uplink);
}

void Hierarchy::take(const Entry& entry, std::uint64_t line) {
  if (entry.keyword == Keyword::boss) return takeBoss(entry.boss, line);
  const Slot* uplink = uplinkSlot(entry.keyword);
  if (uplink && uplink->state != Slot::State::known) return passOverUnder(entry, *uplink, line);
  const Address address = addressOf(entry, uplink);
  std::optional<Address> uplinkAddress;
  if (uplink) {
    uplinkAddress = uplink->address;
  } else if (entry.keyword == Keyword::zone && part_.kind == Part::Kind::whole) {
    // uptree draws one tree: every later zone hangs under the first zone's coordinator.
    if (!firstZone_) firstZone_ = address;
    if (*firstZone_ != address) uplinkAddress = firstZone_;
  }
  enter(entry.keyword, Slot{Slot::State::known, address, 0, false});
  place(entry, address, uplinkAddress, line);
}

void Hierarchy::takeBoss(const Address& boss, std::uint64_t line) {
  const bool isRoot = part_.kind == Part::Kind::subtree && boss == part_.root;
  if (isRoot && written_.insert(boss)) rootFound_ = true;
  if (written_.contains(boss)) {
    enter(Keyword::boss, Slot{Slot::State::known, boss, 0, false});
    return;
  }
  // A boss outside the part is no fault; one that may be inside it and is not listed is.
  const bool mayBelong = part_.kind == Part::Kind::whole ||
                         written_.contains(Address(boss.zone, boss.net, 0, 0)) ||
                         written_.contains(Address(boss.zone, boss.zone, 0, 0));
  if (mayBelong) diagnostics_.damage(file_, line, Fault::bossNotListed, boss);
  enter(Keyword::boss, Slot{Slot::State::lost, boss, line, true});
}

bool Hierarchy::isRoot(const Address& address, const std::optional<Address>& uplink) const {
  return part_.kind == Part::Kind::whole ? !uplink : address == part_.root;
}

bool Hierarchy::belowRoot(const Address& address, const std::optional<Address>& uplink) const {
  if (!uplink || !written_.contains(*uplink)) return false;
  return part_.kind != Part::Kind::net ||
         (address.zone == part_.root.zone && address.net == part_.root.net);
}

void Hierarchy::place(const Entry& entry, const Address& address,
                      const std::optional<Address>& uplink, std::uint64_t line) {
  const bool root = isRoot(address, uplink);
  if (!root && !belowRoot(address, uplink)) return;
  if (!written_.insert(address)) {
    diagnostics_.damage(file_, line, Fault::listedAlready, address);
    return;
  }
  if (root) {
    rootFound_ = true;
  } else {
    writer_.link(*uplink, address);
  }
  writeWord(entry, address, line);
}

void Hierarchy::writeWord(const Entry& entry, const Address& address, std::uint64_t line) {
  const std::string_view word = wordOf(entry, word_);
  if (word.empty()) return;
  if (std::any_of(word.begin(), word.end(), isWhitespace)) {
    diagnostics_.damage(file_, line, Fault::wordNotOneWord, word);
    return;
  }
  writer_.info(address, word);
}

void Hierarchy::passOver(Keyword keyword, std::uint64_t line) {
  enter(keyword, Slot{Slot::State::lost, Address(), line, false});
}

}  // namespace uptree::nodelist
