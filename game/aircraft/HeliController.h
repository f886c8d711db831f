#pragma once
// The flight controller of one aircraft. The level controller enables the one
// of the aircraft the player chose.

#include "platform/core/registry.h"

class HeliController : public av::Component {
public:
    static inline bool islanded_Success = true;  // not yet landed
    static inline bool isPlane_hitted = false;   // a seagull hit the aircraft
    static inline bool isGravity = false;        // gravity switched on

    static void bind(av::Binder<HeliController>& b);
};
