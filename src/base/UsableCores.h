// The cores this process may run on: those of its affinity mask, which
// taskset, cgroups' cpusets and container runtimes narrow, rather than every
// core the machine has.
#pragma once

namespace base {

// At least 1.
unsigned UsableCores();

}  // namespace base
