#pragma once
// Ground that lies inside a closed, opaque box (a runway laid on it, a
// building standing in it) is never seen, yet a software rasteriser pays for
// every block of pixels its triangles cover before the depth test hides them:
// a runway before the camera covers a third of the screen. Such ground is cut
// out of the terrain's mesh.

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh_data.h"

namespace av {

/// An upright box: its centre, its half extents along its own axes, and the
/// directions of its x and z axes across the ground (unit, at right angles).
struct GroundCover {
    glm::vec3 centre{0.0f};
    glm::vec3 half{0.0f};
    glm::vec2 x_axis{1.0f, 0.0f};
    glm::vec2 z_axis{0.0f, 1.0f};
    bool operator==(const GroundCover&) const = default;
};

/// The box `model` makes of the unit cube (−0.5..0.5 on each axis) when it
/// stands upright (its y axis vertical, within about a tenth of a degree) and
/// is not flat (every side longer than a millimetre).
std::optional<GroundCover> ground_cover(const glm::mat4& model);

/// How far below a cover's bottom the ground inside it may lie and still be
/// cut (m): ground laid level with a runway's underside comes out a little
/// above or below it.
inline constexpr float kCoverSlack = 0.05f;

/// The least ground a box must stand on to be cut out under it (m²): the
/// ground under a house or a marker costs the rasteriser less than cutting
/// it costs the terrain's mesh, in triangles and in the time to make it.
inline constexpr float kLeastCoverArea = 400.0f;

/// Removes from `ground` (triangles in world coordinates, y up) the parts
/// inside any of `covers`, one triangle at a time: what is left of a triangle
/// keeps its winding and its vertices' values in between, and a triangle whose
/// part inside a cover does not lie wholly within the box's height (less
/// `kCoverSlack` below it) is kept whole. The vertices made on a cover's
/// outline are shared by the triangles that meet there, so that edges inside
/// the mesh stay shared.
void cut_out_covered(MeshData& ground, const std::vector<GroundCover>& covers);

}  // namespace av
