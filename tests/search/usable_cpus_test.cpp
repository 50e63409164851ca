// The search's default threads: one for each CPU the process may run on, so that a
// process pinned to fewer CPUs than the machine has (taskset, a container's cpuset)
// starts no more threads than it can run at once.

#include <gtest/gtest.h>

#include <sched.h>

#include <vector>

#include "engine/fast_search.h"
#include "engine/usable_cpus.h"

namespace tirsu {
namespace {

// The calling thread's affinity mask (a new thread inherits it), as a list of CPUs.
std::vector<int> AffinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}

// Pins the calling thread to some CPUs for the length of a test, as taskset pins a
// process, and gives it back its own mask afterwards.
class Pinned {
 public:
  explicit Pinned(const std::vector<int>& cpus) {
    EXPECT_EQ(sched_getaffinity(0, sizeof m_saved, &m_saved), 0);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus) CPU_SET(cpu, &set);
    m_pinned = sched_setaffinity(0, sizeof set, &set) == 0;
  }
  ~Pinned() { sched_setaffinity(0, sizeof m_saved, &m_saved); }
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
  bool Ok() const { return m_pinned; }

 private:
  cpu_set_t m_saved{};
  bool m_pinned = false;
};

TEST(UsableCpus, AreThoseOfTheAffinityMask) {
  const std::vector<int> cpus = AffinityCpus();
  ASSERT_FALSE(cpus.empty());
  EXPECT_EQ(UsableCpuCount(), static_cast<int>(cpus.size()));
  EXPECT_EQ(FastSearch().Threads(), static_cast<int>(cpus.size()));
}

TEST(UsableCpus, APinnedProcessSearchesOnTheCpusItMayUse) {
  const std::vector<int> cpus = AffinityCpus();
  // One CPU, two, and the last ones of the mask: a count, not the CPUs' numbers.
  std::vector<std::vector<int>> masks = {{cpus.front()}};
  if (cpus.size() >= 2) masks.push_back({cpus[0], cpus[1]});
  if (cpus.size() >= 4) masks.push_back({cpus.end() - 3, cpus.end()});
  for (const std::vector<int>& mask : masks) {
    const Pinned pinned(mask);
    ASSERT_TRUE(pinned.Ok()) << "the test may not pin itself to " << mask.size() << " CPUs";
    EXPECT_EQ(UsableCpuCount(), static_cast<int>(mask.size()));
    FastSearch search;
    EXPECT_EQ(search.Threads(), static_cast<int>(mask.size()));
    // An explicit count stays as asked, pinned or not.
    search.SetThreads(3);
    EXPECT_EQ(search.Threads(), 3);
    search.SetThreads(0);
    EXPECT_EQ(search.Threads(), static_cast<int>(mask.size()));
  }
  EXPECT_EQ(UsableCpuCount(), static_cast<int>(cpus.size()));
}

}  // namespace
}  // namespace tirsu
