#pragma once

// Work in two parts at once: the calling thread runs one and a helper thread the other.

#include <utility>

#include "threads/helper_thread.h"

namespace uptree {

// Runs part(0) here and part(1) on a thread of its own, both to their end; one after the other
// here when the work is not `worthAThread`, without a second processor, or when no thread can
// be started.
template <typename Part>
void inTwoParts(bool worthAThread, Part&& part) {
  if (!worthAThread) {
    part(0);
    part(1);
    return;
  }
  HelperThread second([&] { part(1); });
  part(0);
  if (second.started())
    second.join();
  else
    part(1);
}

}  // namespace uptree
