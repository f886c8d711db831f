// Cutting a mesh into tiles, their skirts, the view test that skips tiles, and
// the choice of detail by distance.

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/tile_borders.h"
#include "platform/render/tiled_mesh.h"

namespace {

using namespace av;

/// A flat grid of `cells` × `cells` unit squares from (0, 0) in x/z, two triangles each.
MeshData grid(int cells) {
    MeshData m;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) m.vertices.push_back({{static_cast<float>(x), 0.0f, static_cast<float>(z)}});
    }
    const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    return m;
}

TEST(TiledMesh, TilesKeepEveryTriangleInsideTheirBoxes) {
    MeshData m = grid(8);
    const std::vector<std::uint32_t> before = m.indices;
    const std::vector<MeshTile> tiles = group_into_tiles(m, 4);
    ASSERT_EQ(tiles.size(), 16u);
    std::size_t next = 0;
    for (const MeshTile& t : tiles) {
        EXPECT_EQ(t.first, next);
        EXPECT_EQ(t.count, 8u * 3u);  // 2 x 2 cells of two triangles
        for (std::size_t i = t.first; i < t.first + t.count; ++i) {
            const glm::vec3 p = m.vertices[m.indices[i]].position;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, t.lo)) && glm::all(glm::lessThanEqual(p, t.hi)));
        }
        EXPECT_FLOAT_EQ(t.hi.x - t.lo.x, 2.0f);
        next += t.count;
    }
    EXPECT_EQ(next, before.size());
    std::vector<std::uint32_t> a = before, b = m.indices;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);  // the same triangles, reordered
}

TEST(TiledMesh, SkirtsHangFromInnerTileEdgesOnly) {
    MeshData m = grid(4);
    m.vertices[12].position.y = 3.0f;  // a bump at (2, 2): the tile spans 3 m
    const std::vector<MeshTile> tiles = group_into_tiles(m, 2, [](const glm::vec3&, const glm::vec3&) { return 4.0f; });
    ASSERT_EQ(tiles.size(), 4u);
    for (const MeshTile& t : tiles) {
        // 8 surface triangles, and 2 inner edges of 2 cells with 2 triangles per cell edge.
        EXPECT_EQ(t.count, (8u + 8u) * 3u);
        EXPECT_EQ(t.surface, 8u * 3u);
        EXPECT_FLOAT_EQ(t.lo.y, -4.0f);  // the skirts' depth below the border
    }
    // The lower-left tile's skirts are on its +x and +z sides, after its surface.
    const MeshTile& corner = tiles[0];
    EXPECT_EQ(corner.skirts[0].count + corner.skirts[2].count, 0u);
    EXPECT_EQ(corner.skirts[1].count, 4u * 3u);
    EXPECT_EQ(corner.skirts[3].count, 4u * 3u);
    for (const std::size_t i : {1, 3}) {
        for (std::size_t k = corner.skirts[i].first; k < corner.skirts[i].first + corner.skirts[i].count; ++k) {
            const glm::vec3& p = m.vertices[m.indices[k]].position;
            EXPECT_FLOAT_EQ(i == 1 ? p.x : p.z, 2.0f);
        }
    }
    for (const MeshVertex& v : m.vertices) {
        // Skirts lie on the lines between the tiles, none along the outline of the whole mesh.
        if (v.position.y < 0.0f) {
            EXPECT_TRUE(v.position.x == 2.0f || v.position.z == 2.0f);
        }
    }
}

// A skirt is drawn where the neighbour is at another detail or left out, never
// between tiles at the same detail or along the outline.
TEST(TiledMesh, SkirtsOnlyWhereTheNeighbourDiffers) {
    // 3 x 3 tiles, row by row from -z: the middle one (4) at detail 1.
    const std::vector<int> picked{0, 0, 0, 1, 1, kNotDrawn, 0, 2, 0};
    struct Case {
        std::size_t tile;
        bool west, east, south, north;
    };
    const Case cases[] = {
        {0, false, false, false, true},  // its +z neighbour (3) is at detail 1
        {4, false, true, true, true},    // the same as 3 to its west; 5 is left out; 1 and 7 differ
        {8, true, false, true, false},   // 7 differs, 5 is left out, the outline on two sides
        {6, false, true, true, false},
    };
    for (const Case& c : cases) {
        const bool expected[4] = {c.west, c.east, c.south, c.north};
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(needs_skirt(picked, 3, c.tile, side), expected[side]) << "tile " << c.tile << ", side " << side;
        }
    }
}

// A skirt hangs from its edge down to the lowest of the details' surfaces
// along it: from a bump the finer detail has on a border down to the coarser
// detail's edge, from the coarser detail's edge down into a dip of the finer.
TEST(TiledMesh, SkirtsReachTheLowestDetailAlongTheirBorder) {
    // Over 4 x 4 m in 2 x 2 tiles (borders at x = 2 and z = 2): 1-m and 2-m cells.
    std::vector<MeshData> levels{grid(4), grid(2)};
    for (MeshVertex& v : levels[1].vertices) v.position *= 2.0f;
    levels[0].vertices[1 * 5 + 2].position.y = 3.0f;   // a bump at (2, 1), on the border x = 2
    levels[0].vertices[2 * 5 + 3].position.y = -2.0f;  // a dip at (3, 2), on the border z = 2
    const TileBorders borders(levels, 2);
    const float margin = TileBorders::kMargin;
    struct Case {
        glm::vec3 a, b;
        float depth;
        const char* what;
    };
    const Case cases[] = {
        {{2, 0, 0}, {2, 3, 1}, 3.0f + margin, "fine, up to the bump: down to the coarse edge"},
        {{2, 3, 1}, {2, 0, 2}, 3.0f + margin, "fine, down from the bump"},
        {{2, 0, 0}, {2, 0, 2}, margin, "coarse, under the bump: already the lowest"},
        {{2, 0, 2}, {4, 0, 2}, 2.0f + margin, "coarse, over the dip: down into it"},
        {{3, -2, 2}, {4, 0, 2}, margin, "fine, out of the dip"},
        {{0, 0, 2}, {2, 0, 2}, margin, "coarse, where the details agree"},
        {{1, 0, 0}, {1, 0, 1}, margin, "inside a tile, on no border"},
        {{0, 0, 0}, {0, 0, 2}, margin, "on the outline, no border"},
    };
    for (const Case& c : cases) EXPECT_NEAR(borders.skirt_depth(c.a, c.b), c.depth, 1e-4f) << c.what;
    // A mesh with no extent across x has no lines between tiles: the margin alone.
    MeshData flat_line;
    flat_line.vertices = {{{2, 0, 0}}, {{2, 0, 1}}, {{2, 0, 2}}};
    flat_line.indices = {0, 1, 2};
    EXPECT_EQ(TileBorders({flat_line}, 2).skirt_depth({2, 0, 0}, {2, 0, 1}), margin);
}

TEST(TiledMesh, BoxesOutsideTheViewAreSkipped) {
    // From the origin looking along -z (the matrices' convention), 60 degrees, 1..100 m.
    const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 100.0f) *
                         glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    struct Case {
        glm::vec3 lo, hi;
        bool seen;
    } cases[] = {
        {{-1, -1, -11}, {1, 1, -9}, true},         // ahead
        {{-1, -1, 9}, {1, 1, 11}, false},          // behind
        {{40, -1, -11}, {42, 1, -9}, false},       // off to the side
        {{-1, -1, -300}, {1, 1, -200}, false},     // beyond the far plane
        {{-500, -1, -20}, {500, 1, -10}, true},    // wider than the view, across it
        {{-0.1f, -0.1f, -2.0f}, {0.1f, 0.1f, 0.5f}, true},   // around the eye, through the near plane
        {{-0.1f, -0.1f, -0.5f}, {0.1f, 0.1f, 0.5f}, false},  // around the eye, short of the near plane
    };
    for (const Case& c : cases) EXPECT_EQ(box_in_view(vp, c.lo, c.hi), c.seen) << c.lo.x << " " << c.lo.z;
}

TEST(TiledMesh, DetailFallsWithDistance) {
    const std::vector<float> ranges{500.0f, 1200.0f};
    EXPECT_EQ(detail_for(0.0f, ranges, 3), 0u);
    EXPECT_EQ(detail_for(500.0f, ranges, 3), 0u);
    EXPECT_EQ(detail_for(800.0f, ranges, 3), 1u);
    EXPECT_EQ(detail_for(5000.0f, ranges, 3), 2u);
    EXPECT_EQ(detail_for(5000.0f, ranges, 2), 1u);  // no level past the last
    EXPECT_EQ(detail_for(5000.0f, {}, 3), 0u);      // no ranges: the finest
}

TEST(TiledMesh, FlatTilesAreDrawnCoarserThanTheirDistanceAsks) {
    // Tile 0 is flat at every level, tile 1 loses 0.5 m at level 1 and 20 m at level 2.
    const DetailRule rule{{500.0f, 1200.0f}, {{0, 0}, {0, 0.5f}, {0, 20}}, 0.002f};
    EXPECT_EQ(pick_detail(rule, 0, 10.0f, 3), 2u);
    EXPECT_EQ(pick_detail(rule, 1, 10.0f, 3), 0u);     // 0.5 m is more than 2 cm
    EXPECT_EQ(pick_detail(rule, 1, 300.0f, 3), 1u);    // and less than 0.6 m
    EXPECT_EQ(pick_detail(rule, 1, 1000.0f, 3), 1u);   // by distance; 20 m is more than 2 m
    EXPECT_EQ(pick_detail(rule, 1, 11000.0f, 3), 2u);
    EXPECT_EQ(pick_detail(rule, 7, 10.0f, 3), 0u);    // a tile it knows no errors of: by distance
    EXPECT_EQ(pick_detail(DetailRule{{500.0f}, {}, 0.1f}, 0, 600.0f, 2), 1u);
}

}  // namespace
