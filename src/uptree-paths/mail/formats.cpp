/*
 * Keeps one table of format readers and builds the lists of names and descriptions from its rows,
 * so a new row reaches both.
 */
#include "mail/formats.h"

#include "mail/jam_reader.h"
#include "mail/msg_folder_reader.h"
#include "mail/packet_reader.h"
#include "mail/squish_reader.h"

namespace uptree::mail {

namespace {

// Row order is the order in the texts; askedLast, not position, marks the packet row as a last
// resort.
constexpr FormatReader kReaders[] = {
    {"a packet", "a packet (*.pkt)", true, recognisesPacket, readPacket},
    {"a *.MSG folder", "a folder of *.MSG files", false, recognisesMsgFolder, readMsgFolder},
    {"a JAM base", "a JAM base", false, recognisesJamBase, readJamBase, unopenedJamHeaders},
    {"a Squish base", "a Squish base", false, recognisesSquishBase, readSquishBase,
     unopenedSquishData},
};

// The texts joined as a list: "x, y or z".
std::string listOf(std::string_view FormatReader::*text) {
  std::string list;
  for (std::size_t i = 0; i < std::size(kReaders); ++i) {
    // With four rows, i = 1 and 2 put a comma first, i = 3 the " or ".
    if (i != 0) list += i + 1 == std::size(kReaders) ? " or " : ", ";
    list += kReaders[i].*text;
  }
  return list;
}

}  // namespace

std::span<const FormatReader> formatReaders() {
  return kReaders;
}

std::string formatNames() {
  return listOf(&FormatReader::name);
}

std::string formatDescriptions() {
  return listOf(&FormatReader::described);
}

}  // namespace uptree::mail
