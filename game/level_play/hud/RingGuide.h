#pragma once
// The guide arrow of the HUD: points from the aircraft's nose toward the
// next ring, as the pilot sees it (up is the aircraft's up, right its
// right), and turns green when the ring lies straight ahead. Hidden when no
// ring is left to fly to.
//
// Scene file: {"class": "RingGuide", "fields": {"route": "/Route"}}

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/registry.h"

class Follow_Checkpoints;

class RingGuide : public av::Component {
public:
    av::Ref<Follow_Checkpoints> route;
    /// Within this angle off the nose (degrees) the ring counts as ahead.
    float ahead_degrees = 10.0f;
    glm::vec4 turn_color{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 ahead_color{0.35f, 1.0f, 0.45f, 1.0f};

    void on_frame() override;

    /// The arrow's turn (degrees in (−180, 180], counter-clockwise from up) toward `local`, the
    /// ring's position in the aircraft's frame (x right, y up, z forward).
    static float arrow_degrees(const glm::vec3& local);
    /// Whether the ring at `local` lies within `degrees` of the nose.
    static bool is_ahead(const glm::vec3& local, float degrees);

    static void bind(av::Binder<RingGuide>& b);
};
