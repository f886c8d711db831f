// Ground hidden inside upright opaque boxes, cut out of a terrain's mesh.

#include <cmath>
#include <map>
#include <utility>

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/ground_cover.h"

namespace {

using namespace av;

constexpr float kPi = 3.14159265f;

/// A flat grid of `cells` × `cells` unit squares from (0, 0) at height 0, its
/// colour's red rising from 0 to 1 along x.
MeshData grid(int cells) {
    MeshData m;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            m.vertices.push_back({{static_cast<float>(x), 0.0f, static_cast<float>(z)},
                                  {0.0f, 1.0f, 0.0f},
                                  {static_cast<float>(x) / static_cast<float>(cells), 0.0f, 0.0f, 1.0f}});
        }
    }
    // Vertices are stored row by row along x, cells + 1 to a row: with 8 cells, (2, 1) is vertex 1
    // * 9 + 2 = 11.
    const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Both triangles run in the order whose cross product points up, so the whole grid has
            // one winding.
            m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    return m;
}

/// Twice the signed area across the ground of triangle `t`.
float twice_area(const MeshData& m, std::size_t t) {
    const glm::vec3& a = m.vertices[m.indices[t * 3]].position;
    const glm::vec3& b = m.vertices[m.indices[t * 3 + 1]].position;
    const glm::vec3& c = m.vertices[m.indices[t * 3 + 2]].position;
    // The sign tells the winding: the grid's first triangle, (0, 0), (0, 1), (1, 1) in x and z,
    // gives 0 * 1 - 1 * 1 = -1.
    return (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
}

/// Where `p` is across the ground in the cover's own axes.
glm::vec2 in_cover(const GroundCover& c, const glm::vec3& p) {
    const glm::vec2 d{p.x - c.centre.x, p.z - c.centre.z};
    return {glm::dot(d, c.x_axis), glm::dot(d, c.z_axis)};
}

GroundCover turned_cover(glm::vec3 centre, glm::vec3 half, float angle) {
    // The axes are the x and z directions after a turn of `angle` radians about y, as (x, z)
    // pairs; they stay unit length and perpendicular, which in_cover needs to measure distances.
    return {centre, half, {std::cos(angle), -std::sin(angle)}, {std::sin(angle), std::cos(angle)}};
}

TEST(GroundCover, CutsTheFootprintOutAndKeepsTheRestWhole) {
    MeshData m = grid(8);
    float signed_before = 0.0f;
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) signed_before += twice_area(m, t);
    // Turned and off the grid lines, so its sides cross cells at a slant. The footprint spans
    // about 2.2 to 6.4 in x and 1.3 to 6.1 in z, so the hole never reaches the grid's outline, and
    // heights -0.3 to 0.7 take in the ground at 0.
    const GroundCover cover = turned_cover({4.3f, 0.2f, 3.7f}, {1.2f, 0.5f, 2.1f}, 0.5f);

    cut_out_covered(m, {cover});

    float area = 0.0f;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        const float a = twice_area(m, t);
        // A product above zero needs the same winding as before and also rejects triangles of no
        // area.
        EXPECT_GT(a * signed_before, 0.0f) << "triangle " << t << " turned over";
        area += std::abs(a) * 0.5f;
        glm::vec3 centroid(0.0f);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = m.indices[t * 3 + k], j = m.indices[t * 3 + (k + 1) % 3];
            // Neighbours walk a shared edge in opposite directions; ordering the two indices makes
            // both count under one key.
            ++edges[{std::min(i, j), std::max(i, j)}];
            centroid += m.vertices[i].position / 3.0f;
        }
        const glm::vec2 local = in_cover(cover, centroid);
        // The small margin lets a triangle touch the cover's sides without counting as under it.
        EXPECT_FALSE(std::abs(local.x) < cover.half.x - 1e-4f && std::abs(local.y) < cover.half.z - 1e-4f)
            << "triangle " << t << " is still under the cover";
    }
    // 64 - 4 * 1.2 * 2.1 = 53.92 square units should remain.
    EXPECT_NEAR(area, 64.0f - 4.0f * cover.half.x * cover.half.z, 0.02f);  // corners by a cover's line are taken onto it
    // Every edge used once is on the grid's outline or the cover's: the
    // triangles round the hole share their new vertices.
    for (const auto& [edge, uses] : edges) {
        // A third use would mean triangles lying over each other or folded along that edge.
        EXPECT_LE(uses, 2);
        if (uses == 2) continue;
        const glm::vec3 middle = (m.vertices[edge.first].position + m.vertices[edge.second].position) * 0.5f;
        const glm::vec2 local = in_cover(cover, middle);
        const bool on_grid = middle.x < 1e-4f || middle.x > 8.0f - 1e-4f || middle.z < 1e-4f || middle.z > 8.0f - 1e-4f;
        // Either coordinate at its half size is enough, as each side of the footprint lies on one
        // such line.
        const bool on_cover = std::abs(std::abs(local.x) - cover.half.x) < 1e-3f || std::abs(std::abs(local.y) - cover.half.z) < 1e-3f;
        EXPECT_TRUE(on_grid || on_cover) << "an open edge at " << middle.x << ", " << middle.z;
    }
    // New vertices take the values in between.
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(v.color.r, v.position.x / 8.0f, 1e-5f);
}

TEST(GroundCover, GroundThatPassesOutsideTheBoxIsKept) {
    struct Case {
        const char* name;
        glm::vec3 centre;
        bool cut;
    };
    // The ground is at 0 and the box reaches 0.5 above and below its centre. At 0.53 its bottom is
    // 0.03 over the ground and still cuts, so a small gap is allowed; at 1.0 the gap is 0.5 and
    // nothing is cut. The last box starts at x = 10.5, past the grid's end at 8.
    const Case cases[] = {
        {"ground through the box", {4.0f, 0.3f, 4.0f}, true},
        {"ground just under the box's bottom", {4.0f, 0.53f, 4.0f}, true},
        {"box above the ground", {4.0f, 1.0f, 4.0f}, false},
        {"box buried under the ground", {4.0f, -1.0f, 4.0f}, false},
        {"box beside the ground", {12.0f, 0.0f, 4.0f}, false},
    };
    for (const Case& c : cases) {
        MeshData m = grid(8);
        const std::vector<std::uint32_t> before = m.indices;
        cut_out_covered(m, {turned_cover(c.centre, {1.5f, 0.5f, 1.5f}, 0.0f)});
        // Ground that is kept must come back with the very same index list, not merely the same
        // shape.
        EXPECT_EQ(m.indices != before, c.cut) << c.name;
    }
}

TEST(GroundCover, OnlyUprightBoxesCover) {
    // The scale acts first, then the turn, then the move, so a unit box becomes 30 by 1 by 320 and
    // the half sizes below are 15, 0.5 and 160.
    const glm::mat4 placed = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {10.0f, 1.0f, -20.0f}), 0.4f, {0, 1, 0}),
                                        {30.0f, 1.0f, 320.0f});
    const std::optional<GroundCover> cover = ground_cover(placed);
    ASSERT_TRUE(cover);
    EXPECT_NEAR(cover->centre.x, 10.0f, 1e-5f);
    EXPECT_NEAR(cover->centre.z, -20.0f, 1e-5f);
    EXPECT_NEAR(cover->half.x, 15.0f, 1e-4f);
    EXPECT_NEAR(cover->half.y, 0.5f, 1e-5f);
    EXPECT_NEAR(cover->half.z, 160.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(cover->x_axis, cover->z_axis), 0.0f, 1e-5f);
    // The axis is unit length: the scale of 30 has gone into the half size.
    EXPECT_NEAR(cover->x_axis.x, std::cos(0.4f), 1e-5f);

    // The tilt is multiplied on the right, so it acts before the scale: the box's up column gains
    // 320 * sin 5° = 27.9 sideways against about 1 upwards.
    EXPECT_FALSE(ground_cover(glm::rotate(placed, 5.0f * kPi / 180.0f, {1, 0, 0}))) << "tilted";
    EXPECT_FALSE(ground_cover(glm::scale(placed, {1.0f, 0.0f, 1.0f}))) << "flat";
}

}  // namespace
