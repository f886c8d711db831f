#pragma once
// Fixed-offset camera: `distance` units along its target's forward direction
// and 7 units below it, looking back at it. Moves after every frame's updates.

#include "platform/core/registry.h"

class SmoothFollowBB1 : public av::Component {
public:
    av::Ref<av::SceneObject> target;
    int distance = 0;  // offset along the target's forward direction, world units

    void on_after_frame() override;

    static void bind(av::Binder<SmoothFollowBB1>& b);
};
