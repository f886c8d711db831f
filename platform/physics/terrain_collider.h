#pragma once
// A heightfield collider for the ground of a level.
//
// The grid has `resolution` samples per side (2..4097; other values are
// clamped), spread evenly over `width` (along x) and `depth` (along z) from
// the object's position plus `center`, which is its minimum-x, minimum-z
// corner. `heights` is row-major: heights[row × resolution + column], the row
// along z, the column along x; missing samples (and non-finite ones) are 0.
// Each sample is scaled by `height_scale` and added to the corner's y. Like
// a level's terrain it ignores the object's rotation and scale, and it is
// always static: a RigidBody above it does not take it in.
//
// Each grid cell is split into two triangles along the diagonal from
// (column + 1, row) to (column, row + 1); height_at interpolates over the same
// triangles the collisions use.
//
// Scene file: {"class": "TerrainCollider", "fields": {"width": 200, "depth": 200,
//              "resolution": 3, "heights": [0, 0, 0, 0, 5, 0, 0, 0, 0], "height_scale": 1}}

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace av {

class TerrainCollider : public Collider {
public:
    static constexpr int kMaxResolution = 4097;

    /// Extent along x (m).
    float width = 100.0f;
    /// Extent along z (m).
    float depth = 100.0f;
    /// Samples per side (2..4097).
    int resolution = 2;
    /// Multiplies every sample (m per unit).
    float height_scale = 1.0f;

    /// The samples as set, row-major.
    const std::vector<float>& heights() const { return heights_; }
    /// Replaces the samples; the physics world rebuilds the heightfield at its next step.
    void set_heights(std::vector<float> heights);

    /// World y of the surface at world (x, z) (m). Outside the grid: the height at the nearest edge.
    float height_at(float x, float z) const;

    /// `resolution` clamped into 2..4097.
    int samples_per_side() const;
    /// Height of one grid sample above the corner (m): its value × height_scale, 0 when missing or non-finite.
    float sample(int column, int row) const;
    /// World position of the grid's minimum-x, minimum-z corner at height 0 (m).
    glm::vec3 corner() const;

    ColliderShape shape() const override;
    static void bind(Binder<TerrainCollider>& b);

private:
    std::vector<float> heights_;
    std::uint64_t revision_ = 0;
};

}  // namespace av
