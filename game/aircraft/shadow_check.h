#pragma once
// Swaps two shadow objects on every activation: `shadow31` first, `shadow`
// `delay` seconds later.

#include "platform/core/registry.h"

class shadow_check : public av::Component {
public:
    av::Ref<av::SceneObject> shadow;
    av::Ref<av::SceneObject> shadow31;
    float delay = 0.4f;  // seconds from activation to the swap

    void on_activated() override;
    void on_first_frame() override;
    void on_deactivated() override;

    /// Hides `shadow31` and shows `shadow`.
    void active();

    static void bind(av::Binder<shadow_check>& b);
};
