#pragma once
// How far down the sky must be drawn. A level's ground is one heightfield the
// camera flies over: every direction that dips below the lowest point of its
// outline, as seen from the camera, meets the ground before it leaves it. The
// sky there is hidden, yet a software rasteriser would still test every one
// of its pixels against the depth buffer, so the dome stops a little below.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace av {

class HeightField;

/// The lowest elevation there is (radians): a floor that keeps the whole sky.
inline constexpr float kStraightDown = -1.57079632679f;

/// What of a heightfield hides the sky: its rectangle and its lowest heights.
struct GroundExtent {
    glm::vec2 min{0.0f};  // world x, z of the corners (m)
    glm::vec2 max{0.0f};
    float edge_low = 0.0f;  // the lowest world y along its outline (m)
    float low = 0.0f;       // the lowest world y anywhere (m)
};

GroundExtent ground_extent(const HeightField& terrain);

/// The camera's clip planes (m from the eye).
struct ClipRange {
    float near_plane = 0.3f;
    float far_plane = 5000.0f;
};

/// The elevation (radians above the horizontal) below which every direction
/// from `eye` meets the ground short of the far plane, less a margin; -π/2
/// where the ground cannot be relied on: the eye not above it by `clearance`
/// (its height over the ground below it) of at least a metre and twice the
/// near plane (which could cut into it), outside its rectangle, or its far
/// corners beyond the far plane.
float sky_floor(const GroundExtent& ground, const glm::vec3& eye, float clearance, const ClipRange& clip);

/// The floor rounded down to a step of half a degree, so that the dome is
/// rebuilt only now and then as the camera moves.
float stepped_sky_floor(float floor);

}  // namespace av
