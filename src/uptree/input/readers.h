#pragma once

// The three input files of a run. Each reader opens its file (a file that cannot be opened is
// reported once and read as empty) and reads it through the byte stream until the first read
// that fails. Every address goes through the run's one address reader, so each may be written
// relative to the one read before it, in this file or the one before.

#include <string>

#include "address/address.h"
#include "address/address_reader.h"
#include "input/read_report.h"
#include "tree/link_tree.h"

namespace uptree {

// "<uplink> <downlink>" pairs. The first uplink, read over `head`, becomes the root; every
// pair goes to addLink, and refusals are reported.
void readLinkList(const std::string& fileName, Address head, LinkTree& tree,
                  AddressReader& addresses, ReadReport& report);

// GoldEd's path format: records of two skipped words and a path of addresses. The root is
// `head`; each path hangs below it from its last address back to its first, silently.
void readPathFile(const std::string& fileName, Address head, LinkTree& tree,
                  AddressReader& addresses, ReadReport& report);

// Entries of an address and a word; the word becomes the info text of the node found.
void readInfoList(const std::string& fileName, LinkTree& tree, AddressReader& addresses,
                  ReadReport& report);

}  // namespace uptree
