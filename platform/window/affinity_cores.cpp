/*
 * Counts the cores the scheduler allows the caller, falling back to the hardware's count, then to
 * 1 when that is unknown.
 */
#include "platform/window/cores.h"

#include <sched.h>

#include <thread>

namespace av {

unsigned usable_cores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
    const unsigned online = std::thread::hardware_concurrency();
    return online > 0 ? online : 1;
}

}  // namespace av
