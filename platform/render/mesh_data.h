#pragma once
// Generated meshes, built on the CPU: the unit shapes a MeshRenderer scales,
// and a terrain heightfield's surface.
//
// Unit shapes are centred on the origin and one unit across: a box, a cylinder
// and a cone along y (radius 0.5, y from −0.5 to 0.5, the cone's tip at the
// top), a sphere of radius 0.5, a plane of 1 × 1 in x and z facing +y, and a
// ring round y (outer radius 0.5, y from −0.5 to 0.5).
// Triangles wind so that cross(b − a, c − a) points out of the surface.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/ext/vector_int3.hpp>
#include <glm/vec4.hpp>

namespace av {

class HeightField;

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// `cells` along x, y and z on every face they cross (for long surfaces lit and fogged at their vertices).
MeshData make_box(glm::ivec3 cells = glm::ivec3(1));
/// `top_radius` is a fraction of the bottom radius: 1 a cylinder, 0 a cone.
MeshData make_cylinder(int segments, float top_radius);
MeshData make_sphere(int slices, int stacks);
/// The upper half of make_sphere(slices, 2 × `stacks`), open at its base (y = 0).
MeshData make_dome(int slices, int stacks);
/// `cells` along x and z.
MeshData make_plane(glm::ivec2 cells = glm::ivec2(1));
/// A torus round the y axis: its tube's centre circle has radius 0.5 − `band` / 2
/// and its cross-section is `band` wide (radially) and 1 tall, an ellipse that a
/// scale of `band` along y makes round. `segments` round the ring, `sides` round the tube.
MeshData make_ring(int segments, int sides, float band);

/// Colours of a terrain surface: `ground` on gentle slopes, `rock` on steep
/// ones, `sand` within a few metres above `sand_height` and below, `snow`
/// above `snow_height` (heights are world y, m).
struct TerrainPalette {
    glm::vec3 ground{0.32f, 0.52f, 0.22f};
    glm::vec3 rock{0.46f, 0.42f, 0.37f};
    glm::vec3 sand{0.80f, 0.73f, 0.52f};
    glm::vec3 snow{0.94f, 0.95f, 0.97f};
    float sand_height = -1.0e9f;
    float snow_height = 1.0e9f;
};

/// The surface of a height field in world coordinates, over the same
/// triangles its collisions use. Grids finer than `max_cells` cells per side
/// are drawn from every n-th sample (the edges are kept).
MeshData make_terrain(const HeightField& terrain, const TerrainPalette& palette, int max_cells);
/// For each of `tiles_per_side` × `tiles_per_side` tiles over the terrain (row
/// by row along x): the most its surface drawn at `max_cells` strays in height
/// from the full grid (m), taken at the grid's samples.
std::vector<float> terrain_errors(const HeightField& terrain, int max_cells, int tiles_per_side);

}  // namespace av
