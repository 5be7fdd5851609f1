/*
 * Keeps the table of mail formats, each with its recognising and reading functions, and lends it
 * out as a span.
 */
#include "mail/formats.h"

#include "mail/jam_reader.h"
#include "mail/msg_folder_reader.h"
#include "mail/packet_reader.h"
#include "mail/squish_reader.h"

namespace uptree::mail {

namespace {

// Static storage keeps the returned span valid for the whole run.
constexpr FormatReader kReaders[] = {
    {"*.MSG folder", recognisesMsgFolder, readMsgFolder},
    {"JAM base", recognisesJamBase, readJamBase},
    {"Squish base", recognisesSquishBase, readSquishBase},
    {"packet", recognisesPacket, readPacket},
};

}  // namespace

std::span<const FormatReader> formatReaders() {
  return kReaders;
}

}  // namespace uptree::mail
