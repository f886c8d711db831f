// A browser has no CPU affinity to ask, and without threads emscripten's
// hardware_concurrency() is always 1: the page's navigator says how many
// cores the browser has (some browsers round it, or report fewer).

#include <emscripten.h>

#include "platform/window/cores.h"

namespace av {

unsigned usable_cores() {
    const int cores = EM_ASM_INT({ return navigator.hardwareConcurrency | 0; });
    return cores > 0 ? static_cast<unsigned>(cores) : 1;
}

}  // namespace av
