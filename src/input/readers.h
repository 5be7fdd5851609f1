#pragma once

// The three input files of a run. Each reader opens its file (a file that cannot be opened is
// reported once and read as empty), reads it through the byte stream until the first read that
// fails, and assigns every address it reads to `current`, so each address may be written
// relative to the one before it.

#include <string>

#include "address/address.h"
#include "output/diagnostics.h"
#include "output/output_stream.h"
#include "tree/link_tree.h"

namespace uptree {

// "<uplink> <downlink>" pairs. The first uplink, read into `uplink`, becomes the root; every
// pair goes to addLink, and refusals are explained on `report`.
void readLinkList(const std::string& fileName, Address& uplink, Address& downlink, LinkTree& tree,
                  Address& current, Diagnostics& diagnostics, OutputStream& report);

// GoldEd's path format: records of two skipped words and a path of addresses. The root is
// `head`; each path hangs below it from its last address back to its first, silently.
void readPathFile(const std::string& fileName, Address& head, LinkTree& tree, Address& current,
                  Diagnostics& diagnostics);

// Entries of an address and a word; the word becomes the info text of the node found.
void readInfoList(const std::string& fileName, LinkTree& tree, Address& current,
                  Diagnostics& diagnostics);

}  // namespace uptree
