#pragma once
// Chase camera of the aircraft chosen in the store: stays `distance` behind
// and `height` above its target, easing towards the target's heading and
// height. Moves after every frame's updates, so it sees the aircraft where
// this frame's flight step left it.

#include <vector>

#include "platform/core/registry.h"

class SmoothFollowAircraft : public av::Component {
public:
    std::vector<av::Ref<av::SceneObject>> all_target;  // one follow target per aircraft index
    float distance = 10.0f;        // horizontal distance behind the target
    float height = 5.0f;           // height above the target
    float heightDamping = 2.0f;    // height smoothing rate, per second
    float rotationDamping = 3.0f;  // yaw smoothing rate, per second

    void on_first_frame() override;
    void on_after_frame() override;

    static void bind(av::Binder<SmoothFollowAircraft>& b);

private:
    av::Ref<av::SceneObject> target;  // picked once, on the first frame
};
