#pragma once
// Moves its children through a box round its object, as streaks or motes of air
// rushing past an aircraft: every frame each child moves by `velocity` × game
// time in the object's axes, and one that leaves the box of half-size `extent`
// centred on the object comes back in on the far side. Nothing moves while the
// game is paused or the object is hidden.
//
// Scene file: {"class": "ParticleStream", "fields": {"velocity": [0, 0, -60], "extent": [6, 3, 15]}}

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

namespace av {

class ParticleStream : public Component {
public:
    /// Of every child, in the object's axes (m/s).
    glm::vec3 velocity{0.0f, 0.0f, -40.0f};
    /// Half-size of the box the children stay in, in the object's axes (m).
    glm::vec3 extent{5.0f, 3.0f, 12.0f};

    void on_frame() override;

    static void bind(Binder<ParticleStream>& b);
};

/// `p` wrapped into −extent..extent on each axis where the extent is above 0.
glm::vec3 wrap_into_box(glm::vec3 p, glm::vec3 extent);

}  // namespace av
