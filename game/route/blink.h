#pragma once
// A blinking sprite: every 0.27 s of game time, from 0.27 s after its first
// frame, the object's own av::Image is switched between drawn and hidden,
// only while the object is active in the scene.

#include "platform/core/registry.h"
#include "platform/ui/image.h"

class blink : public av::Component {
public:
    av::Ref<av::Image> sp;  // the object's own sprite, looked up on the first frame

    void on_first_frame() override;

    /// One blink step (repeating timed call).
    void blinking();

    static void bind(av::Binder<blink>& b);
};
