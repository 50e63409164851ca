#pragma once
// How many processors this process may run on: the search starts one thread for each.
// A process pinned to some CPUs (taskset, a container's cpuset) may run on those only;
// more threads than that take turns on them and make the search slower than one
// thread would.

namespace tirsu {

// The CPUs of the calling thread's affinity mask (which a new thread inherits), or,
// where the system does not tell, the processors of the machine; at least 1.
int UsableCpuCount();

}  // namespace tirsu
