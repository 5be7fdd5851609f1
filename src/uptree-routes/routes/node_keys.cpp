/*
 * Numbers the wide addresses in order of first sight; an equal address gets its old number.
 */
#include "routes/node_keys.h"

namespace uptree::routes {

std::uint64_t NodeKeys::wideKeyOf(const Address& address) {
  auto [at, added] = wideKeys_.try_emplace(address, wide_.size());
  if (added) wide_.push_back(address);
  return at->second;
}

}  // namespace uptree::routes
