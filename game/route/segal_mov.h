#pragma once
// The seagull of the bird-strike sequence: from its first frame it flies
// straight at the target point of the chosen aircraft at 5 units per second
// of game time, only while the life cash ("health_Index") is above 0.

#include <vector>

#include "platform/core/registry.h"

class segal_mov : public av::Component {
public:
    static constexpr float kSpeed = 5.0f;  // units per second of game time

    std::vector<av::Ref<av::SceneObject>> target_obj;  // one target per aircraft number 0 … 6
    av::Ref<av::SceneObject> target;                   // the target of the current aircraft
    bool mov = false;                                  // the seagull moves

    void on_first_frame() override;
    void on_frame() override;

    /// One movement step of this frame towards `target`.
    void transform_towards_target();

    static void bind(av::Binder<segal_mov>& b);
};
