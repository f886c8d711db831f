#pragma once
// A heightfield collider for the ground of a level: the grid of
// platform/terrain/height_field.h, placed with the object's position plus
// `center` as its minimum-x, minimum-z corner. Like a level's terrain it
// ignores the object's rotation and scale, and it is always static: a
// RigidBody above it does not take it in. Replaced samples are rebuilt into
// the physics world's heightfield at its next step.
//
// Scene file: {"class": "TerrainCollider", "fields": {"width": 200, "depth": 200,
//              "resolution": 3, "heights": [0, 0, 0, 0, 5, 0, 0, 0, 0], "height_scale": 1}}

#include "platform/physics/collider.h"
#include "platform/terrain/height_field.h"

namespace av {

class TerrainCollider : public Collider, public HeightField {
public:
    glm::vec3 corner() const override;

    ColliderShape shape() const override;
    static void bind(Binder<TerrainCollider>& b);
};

}  // namespace av
