/*
 * Recognises no candidate, and its read function does nothing.
 */
#include "mail/packet_reader.h"

namespace uptree::mail {

bool recognisesPacket(const Candidate&) {
  return false;
}

void readPacket(const ReadContext&) {}

}  // namespace uptree::mail
