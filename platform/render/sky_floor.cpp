#include "platform/render/sky_floor.h"

#include <algorithm>
#include <cmath>

#include "platform/terrain/height_field.h"

namespace av {
namespace {

constexpr float kDegree = 0.0174532925f;
// Keeps the dome's edge clear of the ground's outline by a few pixels.
constexpr float kMargin = 0.5f * kDegree;
// Below this (or twice the near plane) the near plane may cut into the ground
// right in front of the eye.
constexpr float kLeastClearance = 1.0f;

}  // namespace

GroundExtent ground_extent(const HeightField& terrain) {
    const int n = terrain.samples_per_side();
    const glm::vec3 corner = terrain.corner();
    GroundExtent g;
    g.min = {corner.x, corner.z};
    g.max = {corner.x + terrain.width, corner.z + terrain.depth};
    float edge_low = terrain.sample(0, 0);
    float low = edge_low;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const float h = terrain.sample(column, row);
            low = std::min(low, h);
            if (row == 0 || row == n - 1 || column == 0 || column == n - 1) edge_low = std::min(edge_low, h);
        }
    }
    g.edge_low = corner.y + edge_low;
    g.low = corner.y + low;
    return g;
}

float sky_floor(const GroundExtent& ground, const glm::vec3& eye, float clearance, const ClipRange& clip) {
    if (!(clearance >= std::max(kLeastClearance, 2.0f * clip.near_plane))) return kStraightDown;
    const glm::vec2 at{eye.x, eye.z};
    const glm::vec2 to_min = at - ground.min;
    const glm::vec2 to_max = ground.max - at;
    const float nearest_edge = std::min({to_min.x, to_min.y, to_max.x, to_max.y});
    if (!(nearest_edge > 0.0f)) return kStraightDown;
    const glm::vec2 farthest{std::max(to_min.x, to_max.x), std::max(to_min.y, to_max.y)};
    const float farthest_edge = std::hypot(farthest.x, farthest.y);
    if (std::hypot(farthest_edge, eye.y - ground.low) > clip.far_plane) return kStraightDown;
    // Along any azimuth the outline lies between the nearest and the farthest
    // edge, at edge_low or higher: below it the eye sees it at this angle or above.
    const float rise = ground.edge_low - eye.y;
    const float outline = std::atan2(rise, rise < 0.0f ? nearest_edge : farthest_edge);
    return std::max(outline - kMargin, kStraightDown);
}

float stepped_sky_floor(float floor) {
    constexpr float kStep = 0.5f * kDegree;
    return std::max(std::floor(floor / kStep) * kStep, kStraightDown);
}

}  // namespace av
