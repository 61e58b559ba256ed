#include "platform/terminal/stack_release.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

// Not inlined, so that its own frame lies below the caller's and the margin covers it.
__attribute__((noinline)) void release_stack_below_caller() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* low = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!known) return;
  volatile char here = 0;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto bottom = reinterpret_cast<uintptr_t>(low);
  // Two pages of margin below this frame: it, the calls it makes and the red zone stay whole.
  const uintptr_t end = (reinterpret_cast<uintptr_t>(&here) & ~(page - 1)) - 2 * page;
  if (end <= bottom) return;
  // The range may include the unmapped room the stack can still grow into: madvise skips it
  // (and says ENOMEM), and the range never reaches another mapping.
  madvise(reinterpret_cast<void*>(bottom), end - bottom, MADV_DONTNEED);
}

}  // namespace platform
