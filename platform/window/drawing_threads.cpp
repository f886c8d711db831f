#include "platform/window/drawing_threads.h"

#include <sched.h>

#include <thread>

namespace av {

unsigned usable_cores() {
#ifndef __EMSCRIPTEN__  // a browser has no CPU affinity to ask
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    const unsigned online = std::thread::hardware_concurrency();
    return online > 0 ? online : 1;
}

unsigned drawing_threads_for(unsigned cores) { return cores < 4 ? 0 : cores - cores / 4; }

}  // namespace av
