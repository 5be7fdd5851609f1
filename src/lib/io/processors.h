#pragma once

// Whether a second thread can run beside the calling one: a process held to one processor
// (by its affinity, or a machine of one) gains nothing from a second thread and pays for the
// switches between the two.

#include <system_error>
#include <thread>
#include <utility>

namespace uptree {

// Asked of the system once, at the first call.
bool secondProcessorAvailable();

// A thread running `work` beside the calling one; a thread that is not joinable, `work` not
// started, where no second processor would run it or the system starts no thread. The caller
// then does the work itself.
template <typename Work>
std::thread threadBeside(Work&& work) {
  if (!secondProcessorAvailable()) return {};
  try {
    return std::thread(std::forward<Work>(work));
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace uptree
