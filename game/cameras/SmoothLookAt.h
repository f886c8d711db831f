#pragma once
// Start-of-level camera behaviour: orbits its target (`smooth`) or just keeps
// looking at it. Moves after every frame's updates.

#include "platform/core/registry.h"

class SmoothLookAt : public av::Component {
public:
    av::Ref<av::SceneObject> target;
    bool smooth = true;         // true: orbit the target; false: only look at it
    float OrbitDegrees = 0.0f;  // orbit step in degrees per frame at time scale 1

    void on_after_frame() override;

    static void bind(av::Binder<SmoothLookAt>& b);
};
