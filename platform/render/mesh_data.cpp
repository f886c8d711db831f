/*
 * Builds triangle meshes in memory: unit shapes generated from their formulas, and a coloured
 * surface sampled from a height field. The shape builders clamp their counts, then append to a
 * fresh MeshData through add_vertex and add_triangle, with flat faces going through add_quad and
 * sphere and dome sharing sphere_rows. Vertices are laid down row by row, so triangle indices are
 * worked out from row lengths and depend on that order. make_terrain and terrain_errors get their
 * sampling step from the same terrain_step, which is what makes the reported errors fit the mesh
 * drawn for the same `max_cells`.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/terrain/height_field.h"

namespace av {
namespace {

constexpr float kPi = 3.14159265358979f;

void add_triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Returns the new vertex's index, which triangles can use straight away; make_cylinder takes a
// cap's centre from it and counts the rim on from there. The colour is plain white.
std::uint32_t add_vertex(MeshData& m, glm::vec3 position, glm::vec3 normal) {
    m.vertices.push_back({position, normal, glm::vec4(1.0f)});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

/// A flat quad centred on `center` spanning `u` and `v` (full edge vectors), facing `normal` = cross(u, v),
/// in `cells_u` × `cells_v` cells.
void add_quad(MeshData& m, glm::vec3 center, glm::vec3 u, glm::vec3 v, int cells_u = 1, int cells_v = 1) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto row = static_cast<std::uint32_t>(cells_u + 1);
    // Indices start from the vertices already in the mesh, so several quads can be appended to one
    // MeshData, as make_box does.
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= cells_v; ++j) {
        for (int i = 0; i <= cells_u; ++i) {
            // Runs from −0.5 to 0.5 along the edge: two cells give −0.5, 0, 0.5. Both cell counts
            // must be at least 1, or this divides by zero; callers clamp them.
            const float a = static_cast<float>(i) / static_cast<float>(cells_u) - 0.5f;
            const float b = static_cast<float>(j) / static_cast<float>(cells_v) - 0.5f;
            add_vertex(m, center + a * u + b * v, n);
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells_v); ++j) {
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            const std::uint32_t c = first + j * row + i;
            // Both triangles go round from u towards v, so their winding agrees with cross(u, v).
            // Swapping u and v in a call turns the face over.
            add_triangle(m, c, c + 1, c + row + 1);
            add_triangle(m, c, c + row + 1, c + row);
        }
    }
}

/// 0 below edge0, 1 above edge1 (edge0 < edge1). Edges that meet, as far-off
/// heights do in float, make a plain step.
float smoothstep(float edge0, float edge1, float x) {
    // The palette's default snow height of 1e9 shows the case: floats there are 64 apart, so
    // adding 20 gives 1e9 again, and the division below would have a zero divisor.
    if (!(edge1 > edge0)) return x >= edge1 ? 1.0f : 0.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A repeatable pseudo-random value in −0.5..0.5 hashed from the grid position, so rebuilding a
// terrain gives the same pattern. The products are taken unsigned, where overflow wraps and is
// well defined.
float jitter(int column, int row) {
    std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffffu) / 65535.0f - 0.5f;
}

/// The first `rows` of a sphere's `stacks` rows from its top pole.
MeshData sphere_rows(int slices, int stacks, int rows) {
    MeshData m;
    for (int j = 0; j <= rows; ++j) {
        const float polar = kPi * static_cast<float>(j) / static_cast<float>(stacks);  // 0 at the top
        // The column at a full turn repeats the first one's place, so every row has slices + 1
        // vertices and a + 1 needs no wrapping back to the row's start.
        for (int i = 0; i <= slices; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            const glm::vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
            add_vertex(m, 0.5f * n, n);
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < slices; ++i) {
            const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t below = a + row;
            // At a pole a whole row of vertices falls on one point, so one triangle of each pair
            // would have no area and is left out: the first in the top row, the second in the row
            // that ends at the bottom pole. A sphere of 3 slices and 2 stacks thus has 6
            // triangles.
            if (j > 0) add_triangle(m, a, below, a + 1);
            if (j < stacks - 1) add_triangle(m, a + 1, below, below + 1);
        }
    }
    return m;
}

}  // namespace

MeshData make_box(glm::ivec3 cells) {
    MeshData m;
    // add_quad divides by these counts, so zero or negative ones become 1.
    cells = glm::max(cells, glm::ivec3(1));
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // The order of the two edges picks the side faced: cross(y, z) is +x here, cross(z, y) is −x
    // in the next call. The cell counts must be swapped along with the edges. Faces share no
    // vertices, which keeps the normals flat up to the box's edges.
    add_quad(m, 0.5f * x, y, z, cells.y, cells.z);
    add_quad(m, -0.5f * x, z, y, cells.z, cells.y);
    add_quad(m, 0.5f * y, z, x, cells.z, cells.x);
    add_quad(m, -0.5f * y, x, z, cells.x, cells.z);
    add_quad(m, 0.5f * z, x, y, cells.x, cells.y);
    add_quad(m, -0.5f * z, y, x, cells.y, cells.x);
    return m;
}

MeshData make_cylinder(int segments, float top_radius) {
    segments = std::max(segments, 3);
    const float r0 = 0.5f;
    // Clamped to 0..1, so the top is never wider than the bottom and `lean` below is never
    // negative.
    const float r1 = 0.5f * std::clamp(top_radius, 0.0f, 1.0f);
    MeshData m;
    // Sides: the normal leans up by the slope of the side.
    const float lean = r0 - r1;  // per unit of height
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 d{std::sin(a), 0.0f, std::cos(a)};
        const glm::vec3 n = glm::normalize(glm::vec3(d.x, lean, d.z));
        // Vertices go in pairs, bottom then top, so segment i starts at index 2i: b and b + 1 are
        // its first bottom and top, b + 2 and b + 3 the next pair.
        add_vertex(m, d * r0 + glm::vec3(0, -0.5f, 0), n);
        add_vertex(m, d * r1 + glm::vec3(0, 0.5f, 0), n);
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<std::uint32_t>(2 * i);
        // Going round with increasing angle runs from +z towards +x.
        add_triangle(m, b, b + 2, b + 1);
        add_triangle(m, b + 2, b + 3, b + 1);
    }
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        const float r = cap == 0 ? r0 : r1;
        // A cone's top has no radius, hence no cap. Caps have vertices of their own because their
        // normals differ from the sides'.
        if (r <= 0.0f) continue;
        const float yy = cap == 0 ? -0.5f : 0.5f;
        const glm::vec3 n{0.0f, cap == 0 ? -1.0f : 1.0f, 0.0f};
        const std::uint32_t center = add_vertex(m, {0.0f, yy, 0.0f}, n);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            add_vertex(m, {std::sin(a) * r, yy, std::cos(a) * r}, n);
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(i);
            // Seen from below, the same rim runs the other way round, so the bottom cap swaps its
            // two rim vertices to face down.
            if (cap == 0) add_triangle(m, center, a + 1, a);
            else add_triangle(m, center, a, a + 1);
        }
    }
    return m;
}

MeshData make_sphere(int slices, int stacks) {
    stacks = std::max(stacks, 2);
    return sphere_rows(std::max(slices, 3), stacks, stacks);
}

MeshData make_dome(int slices, int stacks) {
    stacks = std::max(stacks, 1);
    // Half the rows of a sphere with twice the stacks end at a polar angle of a quarter turn, the
    // equator. One stack gives a single ring of triangles from the pole to the base.
    return sphere_rows(std::max(slices, 3), 2 * stacks, stacks);
}

MeshData make_plane(glm::ivec2 cells) {
    MeshData m;
    cells = glm::max(cells, glm::ivec2(1));
    // The edges are z then x because cross(z, x) is +y; so the z count, `cells.y`, comes first.
    add_quad(m, glm::vec3(0.0f), {0, 0, 1}, {1, 0, 0}, cells.y, cells.x);
    return m;
}

MeshData make_ring(int segments, int sides, float band) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // The lower limit keeps `a` above zero, as the normal divides by it. A band of 0.2 gives a =
    // 0.1 and a centre radius of 0.4, so the ring reaches from 0.3 to 0.5; a band of 1 closes the
    // hole.
    band = std::clamp(band, 1e-3f, 1.0f);
    const float a = 0.5f * band;      // the cross-section's radial half-width
    const float b = 0.5f;             // and its half-height
    const float centre = 0.5f - a;    // radius of the tube's centre circle
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        const float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 out{std::sin(u), 0.0f, std::cos(u)};
        for (int j = 0; j <= sides; ++j) {
            const float v = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const float c = std::cos(v), s = std::sin(v);
            const glm::vec3 position = out * (centre + a * c) + glm::vec3(0.0f, b * s, 0.0f);
            // The ellipse's normal: its gradient, (cos v / a, sin v / b).
            add_vertex(m, position, glm::normalize(out * (c / a) + glm::vec3(0.0f, s / b, 0.0f)));
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const std::uint32_t p = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t next = p + row;  // one segment on round the ring
            add_triangle(m, p, next, p + 1);
            add_triangle(m, next, next + 1, p + 1);
        }
    }
    return m;
}

namespace {

/// The step between the samples drawn for at most `max_cells` cells a side.
int terrain_step(int cells, int max_cells) {
    // Division rounded up, so the limit is not exceeded: 100 cells with at most 30 give a step of
    // 4 and 25 drawn cells. A limit below 1 counts as 1.
    return std::max(1, (cells + std::max(max_cells, 1) - 1) / std::max(max_cells, 1));
}

}  // namespace

std::vector<float> terrain_errors(const HeightField& terrain, int max_cells, int tiles_per_side) {
    const int cells = terrain.samples_per_side() - 1;
    const int step = terrain_step(cells, max_cells);
    const int tiles = std::max(tiles_per_side, 1);
    std::vector<float> errors(static_cast<std::size_t>(tiles * tiles), 0.0f);
    // The drawn samples round (c, r): every step-th, and the last.
    auto below = [&](int i) { return std::min(i / step * step, std::max(cells - 1, 0) / step * step); };
    auto above = [&](int i) { return std::min(below(i) + step, cells); };
    // The tiles a sample lies in (two where it is on their border).
    auto tiles_of = [&](int i, int out[2]) {
        // Scaling by the tile count keeps the border test in whole numbers. With 8 cells and 4
        // tiles, sample 2 scales to 8 and belongs to tiles 0 and 1, while samples 0 and 8 belong
        // to one tile each, 0 and 3.
        const int scaled = i * tiles;
        int n = 0;
        if (scaled % cells == 0 && scaled / cells > 0) out[n++] = scaled / cells - 1;
        if (scaled / cells < tiles) out[n++] = scaled / cells;
        return n;
    };
    for (int r = 0; r <= cells; ++r) {
        const int r0 = below(r), r1 = above(r);
        const float v = r1 > r0 ? static_cast<float>(r - r0) / static_cast<float>(r1 - r0) : 0.0f;
        for (int c = 0; c <= cells; ++c) {
            const int c0 = below(c), c1 = above(c);
            const float u = c1 > c0 ? static_cast<float>(c - c0) / static_cast<float>(c1 - c0) : 0.0f;
            // Bilinear blend of the drawn cell's four corners. At a drawn sample the weights are 0
            // and 1, so its error is zero.
            const float drawn = (1 - u) * (1 - v) * terrain.sample(c0, r0) + u * (1 - v) * terrain.sample(c1, r0) +
                                (1 - u) * v * terrain.sample(c0, r1) + u * v * terrain.sample(c1, r1);
            const float error = std::abs(drawn - terrain.sample(c, r));
            int tx[2], tz[2];
            const int nx = tiles_of(c, tx), nz = tiles_of(r, tz);
            for (int a = 0; a < nz; ++a) {
                for (int b = 0; b < nx; ++b) {
                    // A sample on a border raises the error of the tiles on both sides, up to four
                    // at a corner.
                    float& e = errors[static_cast<std::size_t>(tz[a] * tiles + tx[b])];
                    e = std::max(e, error);
                }
            }
        }
    }
    return errors;
}

MeshData make_terrain(const HeightField& terrain, const TerrainPalette& palette, int max_cells) {
    const int n = terrain.samples_per_side();
    const int cells = n - 1;
    const int step = terrain_step(cells, max_cells);
    std::vector<int> picks;  // the sample indices drawn along each side
    // The far edge is added after the loop, so the mesh spans the full terrain even when the step
    // does not divide the cells; the last cell is then narrower.
    for (int i = 0; i < cells; i += step) picks.push_back(i);
    picks.push_back(cells);
    const int k = static_cast<int>(picks.size());

    const glm::vec3 corner = terrain.corner();
    const float dx = terrain.width / static_cast<float>(cells);
    const float dz = terrain.depth / static_cast<float>(cells);
    // Clamping lets the slope code below ask for neighbours beyond the edge; it gets the edge
    // sample.
    auto height = [&](int c, int r) {
        return corner.y + terrain.sample(std::clamp(c, 0, cells), std::clamp(r, 0, cells));
    };
    float lowest = height(0, 0);
    float highest = lowest;
    for (int r : picks) {
        for (int c : picks) {
            lowest = std::min(lowest, height(c, r));
            highest = std::max(highest, height(c, r));
        }
    }
    // At least 1 m, so flat ground does not divide by zero when `rise` is taken.
    const float span = std::max(highest - lowest, 1.0f);

    MeshData m;
    m.vertices.reserve(static_cast<std::size_t>(k) * static_cast<std::size_t>(k));
    for (int ri = 0; ri < k; ++ri) {
        for (int ci = 0; ci < k; ++ci) {
            const int c = picks[static_cast<std::size_t>(ci)];
            const int r = picks[static_cast<std::size_t>(ri)];
            const float h = height(c, r);
            // The difference is taken `step` samples to either side, so normals follow the surface
            // at the coarseness it is drawn.
            const float slope_x = (height(c + step, r) - height(c - step, r)) / (2.0f * dx * static_cast<float>(step));
            const float slope_z = (height(c, r + step) - height(c, r - step)) / (2.0f * dz * static_cast<float>(step));
            const glm::vec3 normal = glm::normalize(glm::vec3(-slope_x, 1.0f, -slope_z));

            // One minus the cosine of the slope: 0 on level ground, about 0.29 at 45 degrees,
            // where the rock blend below comes to about 0.46.
            const float steep = 1.0f - normal.y;
            const float rise = (h - lowest) / span;
            glm::vec3 color = palette.ground * (0.9f + 0.25f * rise) + glm::vec3(0.05f, 0.04f, 0.0f) * rise;
            color = glm::mix(color, palette.rock, smoothstep(0.18f, 0.42f, steep));
            // The order of blends matters, as later ones cover earlier ones: sand hides rock at
            // any slope, and snow lies over both but is held back on steep ground, where rock
            // shows through.
            color = glm::mix(color, palette.sand, 1.0f - smoothstep(palette.sand_height + 0.5f, palette.sand_height + 2.5f, h));
            color = glm::mix(color, palette.snow,
                             smoothstep(palette.snow_height, palette.snow_height + 20.0f, h) * (1.0f - smoothstep(0.35f, 0.6f, steep)));
            // Varies brightness by up to 4% either way. This can lift pale colours above 1, as
            // 0.97 becomes about 1.009, hence the clamp when the vertex is stored.
            color *= 1.0f + 0.08f * jitter(c, r);
            const glm::vec3 p{corner.x + dx * static_cast<float>(c), h, corner.z + dz * static_cast<float>(r)};
            m.vertices.push_back({p, normal, glm::vec4(glm::clamp(color, 0.0f, 1.0f), 1.0f)});
        }
    }
    m.indices.reserve(static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(k - 1) * 6);
    for (int r = 0; r + 1 < k; ++r) {
        for (int c = 0; c + 1 < k; ++c) {
            // Works because the vertices were stored row by row, k to a row.
            const auto i = static_cast<std::uint32_t>(r * k + c);
            const auto up = i + static_cast<std::uint32_t>(k);  // next row (z + 1)
            // Split along the diagonal from (c + 1, r) to (c, r + 1), as the collider does.
            add_triangle(m, i, up, i + 1);
            add_triangle(m, i + 1, up, up + 1);
        }
    }
    return m;
}

}  // namespace av
