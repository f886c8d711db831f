#pragma once
// Small components for the demo scene, which shows the engine at work
// headless: a spinning object, and a counter that ticks once a second, shows
// its count on a label, reacts to touches and the back key, reads the clock
// and fetches a text over the network.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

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

class DemoCounter : public Component {
public:
    static inline int total_ticks = 0;  // over every counter of the run
    int ticks = 0;
    Ref<Label> label;
    std::vector<Ref<SceneObject>> markers;
    glm::vec2 last_touch{0.0f};
    int back_presses = 0;
    std::string clock_text;

    void on_first_frame() override;
    void on_frame() override;
    void tick();
    void reset();
    void pause();
    void fetch(std::string url);

    static void bind(Binder<DemoCounter>& b);

private:
    Routine fetch_routine(std::string url);
};

}  // namespace av::demo
