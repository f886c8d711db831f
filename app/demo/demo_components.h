#pragma once
// Two small components for the demo scene: a spinning object and a counter
// that ticks once a second and shows its count on a label.

#include "platform/core/registry.h"
#include "platform/ui/label.h"

namespace av::demo {

/// Turns its object about the vertical axis at `degrees_per_second`.
class DemoSpinner : public Component {
public:
    float degrees_per_second = 90.0f;

    void on_first_frame() override;
    void on_frame() override;

    static void bind(Binder<DemoSpinner>& b);
};

/// Counts `ticks` once a second of game time and shows "Ticks: N" on `label`.
class DemoCounter : public Component {
public:
    int ticks = 0;
    Ref<Label> label;

    void on_first_frame() override;
    void tick();
    void reset();
    void pause();

    static void bind(Binder<DemoCounter>& b);
};

}  // namespace av::demo
