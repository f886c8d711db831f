#pragma once
// The light of a scene: the sky's colours, the sun and fog. The renderer uses
// the first live Sky; a scene without one gets a clear midday sky (the
// defaults below). Fog fades everything lit towards the horizon colour
// between `fog_start` and `fog_end` metres from the camera.
//
// Scene file, a dusk: {"class": "Sky", "fields": {"zenith_color": [0.18, 0.2, 0.42],
//   "horizon_color": [0.95, 0.55, 0.35], "sun_direction": [-0.8, 0.15, 0.6],
//   "sun_color": [1, 0.6, 0.4], "ambient_color": [0.3, 0.25, 0.35], "fog_end": 1800}}

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

namespace av {

class Sky : public Component {
public:
    /// Colour straight up (RGB, 0..1).
    glm::vec3 zenith_color{0.20f, 0.42f, 0.78f};
    /// Colour at the horizon, and of the fog.
    glm::vec3 horizon_color{0.72f, 0.83f, 0.93f};
    /// Colour of the haze below the horizon, and of the light bounced up from the ground.
    glm::vec3 ground_color{0.50f, 0.55f, 0.52f};
    /// Towards the sun, in world axes (need not be unit length).
    glm::vec3 sun_direction{0.35f, 0.75f, 0.45f};
    glm::vec3 sun_color{1.0f, 0.95f, 0.86f};
    /// Light from the sky on every surface.
    glm::vec3 ambient_color{0.40f, 0.45f, 0.52f};
    /// Metres from the camera.
    float fog_start = 400.0f;
    float fog_end = 3000.0f;

    /// The unit direction towards the sun; straight up when `sun_direction` is zero.
    glm::vec3 sun() const;

    static void bind(Binder<Sky>& b);
};

}  // namespace av
