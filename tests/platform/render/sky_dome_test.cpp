// The sky dome leaves no direction above its floor uncovered: the frame's
// colour is not cleared where the sky is drawn, so a hole would show the last
// frame; and it stops near its floor, where the ground is sure to cover it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "platform/render/sky_dome.h"

namespace av {
namespace {

constexpr float kDegree = 0.0174532925f;

// Whether the ray from the origin along `d` passes through the triangle (Möller–Trumbore).
bool ray_hits(const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return false;
    const glm::vec3 t = -a;
    const float u = glm::dot(t, p) / det;
    const glm::vec3 q = glm::cross(t, e1);
    const float v = glm::dot(d, q) / det;
    const float along = glm::dot(e2, q) / det;
    constexpr float kEdge = 1e-5f;
    return u >= -kEdge && v >= -kEdge && u + v <= 1.0f + kEdge && along > 0.0f;
}

/// Every direction above `floor` passes through a triangle of `dome`; none of its vertices lies much below.
void expect_covers_above(const MeshData& dome, float floor) {
    ASSERT_EQ(dome.indices.size() % 3, 0u);
    for (const MeshVertex& v : dome.vertices) {
        EXPECT_NEAR(glm::length(v.position), 1.0f, 1e-5f);
        EXPECT_GT(std::asin(v.position.y), floor - 0.4f * kDegree);
    }
    int missed = 0;
    // Directions on a spiral over the sphere, and along the horizon and the seam at azimuth 0.
    std::vector<glm::vec3> directions;
    for (int i = 0; i < 2000; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 2000.0f;
        const float r = std::sqrt(1.0f - y * y);
        const float a = 2.39996323f * static_cast<float>(i);
        directions.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
    for (int i = 0; i < 64; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 64.0f;
        directions.push_back({std::sin(a), 0.0f, std::cos(a)});
        directions.push_back(glm::normalize(glm::vec3(0.0f, std::sin(a), std::cos(a) + 1e-3f)));
    }
    directions.push_back({0, 1, 0});
    directions.push_back({0, -1, 0});
    // Just above the floor, where the lowest ring's edges run.
    for (int i = 0; i < 64; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / 64.0f;
        const float e = floor + 1e-3f;
        directions.push_back({std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)});
    }
    for (const glm::vec3& d : directions) {
        if (std::asin(std::clamp(d.y, -1.0f, 1.0f)) <= floor + 1e-4f && floor > kStraightDown) continue;
        bool hit = false;
        for (std::size_t i = 0; i < dome.indices.size() && !hit; i += 3) {
            hit = ray_hits(d, dome.vertices[dome.indices[i]].position, dome.vertices[dome.indices[i + 1]].position,
                           dome.vertices[dome.indices[i + 2]].position);
        }
        if (!hit) ++missed;
        EXPECT_TRUE(hit) << "no sky towards (" << d.x << ", " << d.y << ", " << d.z << ")";
        if (missed > 5) break;
    }
}

// Above its floor, and no more than a few tenths of a degree below it.
TEST(SkyDome, CoversEveryDirectionAboveItsFloor) {
    for (const float floor : {kStraightDown, -3.0f * kDegree, 4.0f * kDegree}) {
        SCOPED_TRACE(floor / kDegree);
        const SkyDomeMesh dome = make_sky_dome(16, 3, floor);
        expect_covers_above(dome.mesh, floor);
        // The sectors follow each other through all the triangles, each inside its box.
        ASSERT_EQ(dome.sectors.size(), 3u);
        std::size_t next = 0;
        for (const MeshTile& sector : dome.sectors) {
            EXPECT_EQ(sector.first, next);
            EXPECT_GT(sector.count, 0u);
            next += sector.count;
            for (std::size_t i = sector.first; i < sector.first + sector.count; ++i) {
                const glm::vec3& p = dome.mesh.vertices[dome.mesh.indices[i]].position;
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, sector.lo)) && glm::all(glm::lessThanEqual(p, sector.hi)));
            }
        }
        EXPECT_EQ(next, dome.mesh.indices.size());
    }
}

}  // namespace
}  // namespace av
