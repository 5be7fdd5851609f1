#pragma once

// A hint to start loading memory that will be read soon; does nothing where the compiler
// offers no such hint.

namespace uptree {

inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace uptree
