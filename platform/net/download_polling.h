#pragma once
// The system that finishes downloads on the main loop: once a frame, before
// anything else runs (SystemSlot::Network), it polls the world's download
// client, so that routines waiting on a Download see it done this frame.

#include "platform/core/world.h"

namespace av {

/// One for every world: it keeps no state of its own.
WorldSystem& download_polling();

}  // namespace av
