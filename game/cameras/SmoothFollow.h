#pragma once
// Chase camera behaviour: stays `distance` behind its target, level with it,
// easing towards the target's heading at half the rate SmoothFollowAircraft
// uses for the same `rotationDamping`. Moves after every frame's updates.
//
// `height` and `heightDamping` are kept as settings but have no effect: the
// camera is always level with its target.

#include "platform/core/registry.h"

class SmoothFollow : public av::Component {
public:
    av::Ref<av::SceneObject> target;
    float distance = 10.0f;        // horizontal distance behind the target
    float height = 5.0f;           // no effect (see above)
    float heightDamping = 2.0f;    // no effect (see above)
    float rotationDamping = 3.0f;  // yaw smoothing rate, per second, halved when applied

    void on_after_frame() override;

    static void bind(av::Binder<SmoothFollow>& b);
};
