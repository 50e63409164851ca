#include "engine/usable_cpus.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>

#include <cerrno>
#endif

namespace tirsu {
namespace {

int MachineCpuCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

#if defined(__linux__)
// The affinity mask, in a set large enough for the kernel's CPU numbers: the call
// fails with EINVAL while the set is smaller than the kernel's own. 0 when it cannot
// be read.
int AffinityCpuCount() {
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) return 0;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, set);
    const int result = sched_getaffinity(0, size, set);
    const int error = errno;
    const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (result == 0) return count;
    if (error != EINVAL) return 0;
  }
  return 0;
}
#endif

}  // namespace

int UsableCpuCount() {
#if defined(__linux__)
  if (const int count = AffinityCpuCount(); count > 0) return count;
#endif
  return MachineCpuCount();
}

}  // namespace tirsu
