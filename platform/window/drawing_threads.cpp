/*
 * Sizes llvmpipe's thread pool from the core count.
 */
#include "platform/window/drawing_threads.h"

namespace av {

// The quarter rounds down: 7 and 8 cores both give 6.
unsigned drawing_threads_for(unsigned cores) { return cores < 4 ? 0 : cores - cores / 4; }

}  // namespace av
