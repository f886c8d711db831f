/*
 * Stores a square grid of height samples and answers height queries between them. height_at()
 * turns a world position into grid units, picks the cell and blends three of its corners, read
 * through sample(). Bad extents, coordinates and samples are replaced by finite values on the way,
 * so they do not spread into the blend.
 */
#include "platform/terrain/height_field.h"

#include <algorithm>
#include <cmath>

namespace av {
namespace {

// The sign is dropped, so a width of -100 measures 100; the floor also keeps the division in
// height_at() away from zero.
float floored_extent(float value) {
    return std::isfinite(value) ? std::max(std::abs(value), HeightField::kMinExtent) : HeightField::kMinExtent;
}

}  // namespace

void HeightField::set_heights(std::vector<float> heights) {
    // Only this call raises the revision; changing resolution or height_scale does not.
    heights_ = std::move(heights);
    ++revision_;
}

int HeightField::samples_per_side() const { return std::clamp(resolution, 2, kMaxResolution); }

float HeightField::sample(int column, int row) const {
    const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(samples_per_side()) +
                       static_cast<std::size_t>(column);
    // Only the total size is checked, so the caller must keep the column within the side: one past
    // it would read the next row.
    if (index >= heights_.size()) return 0.0f;
    const float h = heights_[index] * height_scale;
    return std::isfinite(h) ? h : 0.0f;
}

float HeightField::height_at(float x, float z) const {
    const int n = samples_per_side();
    const float cells = static_cast<float>(n - 1);
    const glm::vec3 origin = corner();
    auto grid = [&](float world, float start, float extent) {
        const float g = (world - start) / floored_extent(extent) * cells;
        // NaN must not reach the int casts below; any non-finite result goes to the minimum edge.
        return std::isfinite(g) ? std::clamp(g, 0.0f, cells) : 0.0f;
    };
    const float u = grid(x, origin.x, width);
    const float v = grid(z, origin.z, depth);
    // On the far edge the last cell is used: with 5 samples, u = 4 gives column 3 and fu = 1, so
    // column + 1 stays in the grid.
    const int col = std::min(static_cast<int>(u), n - 2);
    const int row = std::min(static_cast<int>(v), n - 2);
    const float fu = u - static_cast<float>(col);
    const float fv = v - static_cast<float>(row);
    const float h00 = sample(col, row);
    const float h10 = sample(col + 1, row);
    const float h01 = sample(col, row + 1);
    const float h11 = sample(col + 1, row + 1);
    // With h00 = 0, h10 = 4, h01 = 2, h11 = 10 and fu = fv = 0.75, the second triangle gives 10 -
    // 2 - 1.5 = 6.5. Both formulas agree on the diagonal, so the surface has no step there.
    const float h = fu + fv <= 1.0f ? h00 + fu * (h10 - h00) + fv * (h01 - h00)
                                    : h11 + (1.0f - fu) * (h01 - h11) + (1.0f - fv) * (h10 - h11);
    return origin.y + h;
}

}  // namespace av
