// Generated meshes: every unit shape is closed the right way round (each
// triangle faces out, as back-face culling needs), its normals are unit
// length and it spans one unit; a terrain surface lies on its collider's
// heights, is coloured by slope, and fine grids are thinned at the same edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/services.h"
#include "platform/core/world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_data.h"

namespace av {
namespace {

void expect_faces_out(const MeshData& m, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_FALSE(m.indices.empty());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 1.0f, 1e-4f);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position;
        const glm::vec3 b = m.vertices[m.indices[i + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[i + 2]].position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;  // a sliver at a pole
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        // Shapes centred on the origin: outward is away from the centre.
        ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3;
        // And the vertex normals agree with the face.
        ASSERT_GT(glm::dot(face, m.vertices[m.indices[i]].normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST(MeshData, UnitShapesFaceOutward) {
    expect_faces_out(make_box(), "box");
    expect_faces_out(make_box({2, 1, 5}), "box in cells");
    expect_faces_out(make_cylinder(12, 1.0f), "cylinder");
    expect_faces_out(make_cylinder(12, 0.0f), "cone");
    expect_faces_out(make_sphere(12, 8), "sphere");
    expect_faces_out(make_dome(12, 4), "dome");
}

TEST(MeshData, TheDomeIsTheSpheresUpperHalfToTheVertex) {
    // A hill drawn as a dome must look as the sphere it replaces did above the ground.
    const MeshData sphere = make_sphere(12, 8);
    const MeshData dome = make_dome(12, 4);
    ASSERT_EQ(dome.vertices.size(), 5u * 13u);
    for (std::size_t i = 0; i < dome.vertices.size(); ++i) {
        EXPECT_EQ(dome.vertices[i].position, sphere.vertices[i].position) << "vertex " << i;
        EXPECT_GE(dome.vertices[i].position.y, -1e-6f) << "vertex " << i;
    }
    ASSERT_EQ(dome.indices.size() * 2, sphere.indices.size());
    EXPECT_TRUE(std::equal(dome.indices.begin(), dome.indices.end(), sphere.indices.begin()));
}

TEST(MeshData, ThePlaneFacesUp) {
    const MeshData m = make_plane();
    ASSERT_EQ(m.indices.size(), 6u);
    for (std::size_t i = 0; i < 6; i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position;
        const glm::vec3 face = glm::cross(m.vertices[m.indices[i + 1]].position - a, m.vertices[m.indices[i + 2]].position - a);
        EXPECT_GT(face.y, 0.0f);
    }
}

TEST(MeshData, TheRingIsATubeRoundYFacingAwayFromItsCentreCircle) {
    const float band = 0.1f;
    const MeshData m = make_ring(16, 8, band);
    ASSERT_EQ(m.indices.size(), 16u * 8u * 6u);
    const float centre = 0.5f - band / 2;
    float inner = 1.0f, outer = 0.0f, lo = 1.0f, hi = -1.0f;
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        const float radius = std::hypot(v.position.x, v.position.z);
        inner = std::min(inner, radius);
        outer = std::max(outer, radius);
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    EXPECT_NEAR(outer, 0.5f, 1e-4f);
    EXPECT_NEAR(inner, 0.5f - band, 1e-4f);
    EXPECT_NEAR(lo, -0.5f, 1e-4f);
    EXPECT_NEAR(hi, 0.5f, 1e-4f);
    // Out of the surface is away from the nearest point of the tube's centre
    // circle, on the inner side of the ring too (towards the y axis).
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const glm::vec3 a = m.vertices[m.indices[i]].position;
        const glm::vec3 b = m.vertices[m.indices[i + 1]].position;
        const glm::vec3 c = m.vertices[m.indices[i + 2]].position;
        const glm::vec3 face = glm::cross(b - a, c - a);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        const glm::vec3 on_circle = centre * glm::normalize(glm::vec3(centroid.x, 0.0f, centroid.z));
        ASSERT_GT(glm::dot(face, centroid - on_circle), 0.0f) << "triangle " << i / 3;
        ASSERT_GT(glm::dot(face, m.vertices[m.indices[i]].normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST(MeshData, TerrainLiesOnTheCollidersHeightsAndShowsRockOnSteepSlopes) {
    av::app::StandaloneWorld world;
    SceneObject& ground = world.create_object("Ground");
    ground.transform().set_position({-50, 2, -50});
    auto& t = ground.add_component<TerrainCollider>();
    t.width = 100;
    t.depth = 100;
    t.resolution = 3;
    t.height_scale = 2;
    t.set_heights({0, 0, 0, 0, 0, 0, 0, 0, 40});  // one corner raised steeply
    TerrainPalette palette;
    palette.ground = {0, 1, 0};
    palette.rock = {1, 0, 0};
    const MeshData m = make_terrain(t, palette, 256);
    ASSERT_EQ(m.vertices.size(), 9u);
    ASSERT_EQ(m.indices.size(), 4u * 6u);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(v.position.y, t.height_at(v.position.x, v.position.z), 1e-3f);
    }
    const MeshVertex& flat = m.vertices[0];  // corner (0, 0): level ground
    const MeshVertex& peak = m.vertices[8];  // the raised corner
    EXPECT_GT(flat.color.g, flat.color.r);
    EXPECT_GT(peak.color.r, peak.color.g);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position;
        const glm::vec3 face = glm::cross(m.vertices[m.indices[i + 1]].position - a, m.vertices[m.indices[i + 2]].position - a);
        EXPECT_GT(face.y, 0.0f);  // seen from above
    }
}

TEST(MeshData, FineTerrainIsThinnedButKeepsItsEdges) {
    av::app::StandaloneWorld world;
    auto& t = world.create_object("Ground").add_component<TerrainCollider>();
    t.width = 1000;
    t.depth = 1000;
    t.resolution = 1025;
    const MeshData m = make_terrain(t, TerrainPalette{}, 256);
    ASSERT_EQ(m.vertices.size(), 257u * 257u);
    EXPECT_FLOAT_EQ(m.vertices.back().position.x, 1000.0f);
    EXPECT_FLOAT_EQ(m.vertices.back().position.z, 1000.0f);
}

// A coarse grid strays from the full one only in the tiles where it skips a
// sample that is off the plane through its neighbours.
TEST(MeshData, TerrainErrorsShowWhereACoarseGridLosesHeight) {
    av::app::StandaloneWorld world;
    auto& t = world.create_object("Ground").add_component<TerrainCollider>();
    t.width = 160;
    t.depth = 160;
    t.resolution = 17;  // 16 cells a side; 4 tiles of 4 cells each
    std::vector<float> heights(17 * 17, 2.0f);
    heights[5 * 17 + 5] = 10.0f;  // a peak at column 5, row 5: in tile (1, 1) only
    t.set_heights(heights);
    EXPECT_EQ(terrain_errors(t, 16, 4), std::vector<float>(16, 0.0f));  // the full grid loses nothing
    const std::vector<float> halved = terrain_errors(t, 8, 4);  // every second sample: the peak is skipped
    ASSERT_EQ(halved.size(), 16u);
    for (std::size_t tile = 0; tile < 16; ++tile) EXPECT_FLOAT_EQ(halved[tile], tile == 5 ? 8.0f : 0.0f) << tile;
    // A peak on a drawn sample is kept; the skipped samples round it stray by half its rise.
    heights[5 * 17 + 5] = 2.0f;
    heights[6 * 17 + 6] = 10.0f;
    t.set_heights(heights);
    const std::vector<float> kept = terrain_errors(t, 8, 4);
    for (std::size_t tile = 0; tile < 16; ++tile) EXPECT_FLOAT_EQ(kept[tile], tile == 5 ? 4.0f : 0.0f) << tile;
}

}  // namespace
}  // namespace av
