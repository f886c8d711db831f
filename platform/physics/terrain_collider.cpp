/*
 * Describes a grid of height samples to the physics code as a shape and answers height queries on
 * the same grid. Both go through the same clamped resolution and extents, so they agree when a
 * field holds an odd value.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace av {

void TerrainCollider::set_heights(std::vector<float> heights) {
    heights_ = std::move(heights);
    // shape() carries this count instead of the samples, so new heights show as a changed shape
    // even when size and resolution stay the same.
    ++revision_;
}

int TerrainCollider::samples_per_side() const { return std::clamp(resolution, 2, kMaxResolution); }

float TerrainCollider::sample(int column, int row) const {
    // Expects a column below samples_per_side(). With 3 samples per side, column 1 of row 1 is
    // index 4.
    const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(samples_per_side()) +
                       static_cast<std::size_t>(column);
    if (index >= heights_.size()) return 0.0f;
    const float h = heights_[index] * height_scale;
    return std::isfinite(h) ? h : 0.0f;
}

glm::vec3 TerrainCollider::corner() const { return transform().position() + center; }

float TerrainCollider::height_at(float x, float z) const {
    const int n = samples_per_side();
    const float cells = static_cast<float>(n - 1);
    const glm::vec3 origin = corner();
    auto grid = [&](float world, float start, float extent) {
        const float g = (world - start) / collider_extent(extent) * cells;
        // A non-finite value is caught first because clamp lets NaN through, and converting that
        // to int below is undefined.
        return std::isfinite(g) ? std::clamp(g, 0.0f, cells) : 0.0f;
    };
    const float u = grid(x, origin.x, width);
    const float v = grid(z, origin.z, depth);
    // On the far edge u equals n - 1, so the cell is held at n - 2 to keep column + 1 on the grid:
    // with n = 3, u = 2 gives col 1 and fu 1.
    const int col = std::min(static_cast<int>(u), n - 2);
    const int row = std::min(static_cast<int>(v), n - 2);
    const float fu = u - static_cast<float>(col);
    const float fv = v - static_cast<float>(row);
    const float h00 = sample(col, row);
    const float h10 = sample(col + 1, row);
    const float h01 = sample(col, row + 1);
    const float h11 = sample(col + 1, row + 1);
    // Starts from the corner that the point's triangle owns and adds the slopes along its two
    // sides. With h11 = 5, the others 0 and fu = fv = 0.75, the sum 1.5 picks the second triangle:
    // 5 - 1.25 - 1.25 = 2.5.
    const float h = fu + fv <= 1.0f ? h00 + fu * (h10 - h00) + fv * (h01 - h00)
                                    : h11 + (1.0f - fu) * (h01 - h11) + (1.0f - fv) * (h10 - h11);
    return origin.y + h;
}

ColliderShape TerrainCollider::shape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Terrain;
    out.width = collider_extent(width);
    out.depth = collider_extent(depth);
    out.resolution = samples_per_side();
    out.height_scale = std::isfinite(height_scale) ? height_scale : 0.0f;
    out.revision = revision_;
    return out;
}

void TerrainCollider::bind(Binder<TerrainCollider>& b) {
    bind_collider(b);
    b.field("width", &TerrainCollider::width);
    b.field("depth", &TerrainCollider::depth);
    b.field("resolution", &TerrainCollider::resolution);
    b.field("height_scale", &TerrainCollider::height_scale);
    b.property("heights", &TerrainCollider::heights, &TerrainCollider::set_heights);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::TerrainCollider, "TerrainCollider")
