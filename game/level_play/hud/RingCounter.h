#pragma once
// The ring count of the HUD: "RING 2 / 4" (rings passed of the route's
// rings), the distance to the next ring on a second label, and a pulse of
// the count when a ring is passed, so the moment is seen as well as heard
// (the checkpoint plays its own sound). Once every ring is passed the
// second label says where to land instead.
//
// Scene file: {"class": "RingCounter", "fields": {"route": "/Route", "distance": "GamePlay/RingDistance"}}

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/registry.h"
#include "platform/ui/label.h"
#include "platform/ui/text_style.h"

class Follow_Checkpoints;

class RingCounter : public av::Component {
public:
    av::Ref<Follow_Checkpoints> route;
    av::Ref<av::Label> distance;
    /// Shown in place of the distance once every ring is passed.
    std::string land_text = "LAND IN THE GREEN ZONE";
    /// Seconds the pulse lasts after a ring is passed.
    float pulse_seconds = 0.8f;
    /// How much larger the count is at the start of the pulse.
    float pulse_scale = 0.5f;
    glm::vec4 pulse_color{1.0f, 0.85f, 0.3f, 1.0f};

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<RingCounter>& b);

private:
    void show_pulse();

    int shown_passed_ = 0;
    float pulse_left_ = 0.0f;
    glm::vec4 rest_color_{1.0f};
};

/// "RING 2 / 4".
std::string ring_count_text(int passed, int total);
/// "NEXT RING 350 m"; empty when there is no ring left to fly to.
std::string ring_distance_text(float metres);
