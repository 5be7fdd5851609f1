/*
 * Each line is formatted by a callback that is told its greatest length beforehand, then ended on
 * the same stream.
 */
#include "nodelist/list_writer.h"

namespace uptree::nodelist {

void ListWriter::link(const Address& uplink, const Address& downlink) {
  // Two names at their longest plus the space between them.
  links_.writeFormatted(2 * kMaxNumbersLength + 1, [&](char* out) {
    out = writeName(out, uplink);
    *out++ = ' ';
    return writeName(out, downlink);
  });
  links_.endLine();
}

void ListWriter::info(const Address& address, std::string_view word) {
  if (info_ == nullptr) return;
  info_->writeFormatted(maxNameLength(word),
                        [&](char* out) { return writeName(out, address, word); });
  info_->endLine();
}

}  // namespace uptree::nodelist
