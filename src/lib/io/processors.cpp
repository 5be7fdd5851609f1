/*
 * Keeps the answer in a local static, which C++ sets once even when threads race to the first
 * call; later changes go unseen.
 */
#include "io/processors.h"

#include <cstdlib>
#include <string_view>

#include "io/platform.h"

namespace uptree {

namespace {

bool heldToOneThread() {
  const char* threads = std::getenv("UPTREE_THREADS");
  return threads && std::string_view(threads) == "1";
}

}  // namespace

bool secondProcessorAvailable() {
  static const bool available = !heldToOneThread() && platform::processorsForThisProcess() >= 2;
  return available;
}

}  // namespace uptree
