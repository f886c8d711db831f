#pragma once
// The aircraft's crash detector.

#include "platform/core/registry.h"

class collisionDetect : public av::Component {
public:
    static inline bool isWaterDetected = false;        // the last crash was into water
    static inline bool environment_collision = false;  // the terrain was hit

    static void bind(av::Binder<collisionDetect>& b);
};
