#pragma once
// The system that brings the ad networks' events to the main loop: once a
// frame, early in it (SystemSlot::Ads), it polls the world's ad networks with
// the unscaled run time, so that loads finish while the game is paused and
// the handlers run before the components' frame.

#include "platform/core/world.h"

namespace av {

/// One for every world: it keeps no state of its own.
WorldSystem& ad_polling();

}  // namespace av
