#pragma once

// A second thread beside the calling one, for work the calling thread could also do itself.
// The work runs with the calling thread's new handler, but a request for memory that fails on
// the helper throws std::bad_alloc instead of ending the process there (memory/out_of_memory.h):
// whatever the work throws is thrown again by join(), on the joining thread, which ends the
// run as it would have ended it had the work been its own. No thread is started where no
// second processor would run it (see io/processors.h) or the system starts none; started() is
// then false and the caller does the work itself. This is the one place that starts a thread.

#include <exception>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "io/processors.h"

namespace uptree {

class HelperThread {
 public:
  template <typename Work>
  explicit HelperThread(Work&& work) {
    if (!secondProcessorAvailable()) return;
    try {
      thread_ = std::thread(
          [this, handler = std::get_new_handler(), work = std::forward<Work>(work)]() mutable {
            failure_ = runHere(handler, std::ref(work));
          });
    } catch (const std::system_error&) {
    }
  }
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;
  // Waits for the work where it was not joined; what it threw is dropped, as the joining
  // thread is leaving by an exception of its own.
  ~HelperThread();

  bool started() const { return thread_.joinable(); }
  // Waits for the work to end and throws what it threw. Only for a started thread.
  void join();

 private:
  // Runs `work` on the helper with `handler`, failed requests throwing; what it threw, if
  // anything.
  static std::exception_ptr runHere(std::new_handler handler, const std::function<void()>& work);

  std::thread thread_;
  std::exception_ptr failure_;
};

}  // namespace uptree
