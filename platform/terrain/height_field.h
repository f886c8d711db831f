#pragma once
// The ground of a level as a grid of heights. Physics collides with it (the
// TerrainCollider component is one) and the renderer draws it and measures
// the sky's floor from it; both read it here, so that neither reaches into
// the other.
//
// The grid has `resolution` samples per side (2..4097; other values are
// clamped), spread evenly over `width` (along x) and `depth` (along z) from
// corner(), its minimum-x, minimum-z corner at height 0. The samples are
// row-major: heights[row × resolution + column], the row along z, the column
// along x; missing samples (and non-finite ones) are 0. Each sample is scaled
// by `height_scale` and added to the corner's y.
//
// Each grid cell is split into two triangles along the diagonal from
// (column + 1, row) to (column, row + 1); height_at interpolates over the same
// triangles, and so must whatever draws or collides with the ground.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace av {

class HeightField {
public:
    static constexpr int kMaxResolution = 4097;
    /// Extents below this are taken as this (m), as physics takes them.
    static constexpr float kMinExtent = 0.001f;

    /// Extent along x (m).
    float width = 100.0f;
    /// Extent along z (m).
    float depth = 100.0f;
    /// Samples per side (2..4097).
    int resolution = 2;
    /// Multiplies every sample (m per unit).
    float height_scale = 1.0f;

    virtual ~HeightField() = default;

    /// The samples as set, row-major.
    const std::vector<float>& heights() const { return heights_; }
    /// Replaces the samples.
    void set_heights(std::vector<float> heights);
    /// Changes whenever the samples are replaced.
    std::uint64_t revision() const { return revision_; }

    /// `resolution` clamped into 2..4097.
    int samples_per_side() const;
    /// Height of one grid sample above the corner (m): its value × height_scale, 0 when missing or non-finite.
    float sample(int column, int row) const;
    /// World position of the grid's minimum-x, minimum-z corner at height 0 (m).
    virtual glm::vec3 corner() const = 0;
    /// World y of the surface at world (x, z) (m). Outside the grid: the height at the nearest edge.
    float height_at(float x, float z) const;

private:
    std::vector<float> heights_;
    std::uint64_t revision_ = 0;
};

}  // namespace av
