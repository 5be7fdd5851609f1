#include "threads/helper_thread.h"

#include "memory/out_of_memory.h"

namespace uptree {

HelperThread::~HelperThread() {
  if (thread_.joinable()) thread_.join();
}

void HelperThread::join() {
  thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

std::exception_ptr HelperThread::runHere(std::new_handler handler,
                                         const std::function<void()>& work) {
  // The standard library keeps one handler for the process or one per thread; either way the
  // helper's is the one its starter had.
  if (std::get_new_handler() != handler) std::set_new_handler(handler);
  try {
    const MemoryShortageThrows inThisThread;
    work();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace uptree
