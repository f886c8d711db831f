// How far down the sky is drawn: every direction below the floor meets the
// ground before it leaves the heightfield and before the far plane, and where
// that cannot be relied on the whole sky is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "app/services.h"
#include "platform/core/world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/sky_floor.h"

namespace av {
namespace {

constexpr float kDegree = 0.0174532925f;

/// A 2 km square of hills round a valley along z, from (-1000, -1000), its
/// edges at `edge` m (the valley's floor is at 0).
TerrainCollider& hills(World& world, float edge) {
    auto& t = world.create_object("Ground").add_component<TerrainCollider>();
    t.object().transform().set_position({-1000.0f, 0.0f, -1000.0f});
    t.width = 2000;
    t.depth = 2000;
    t.resolution = 65;
    std::vector<float> heights;
    for (int row = 0; row < 65; ++row) {
        for (int column = 0; column < 65; ++column) {
            const bool outline = row == 0 || row == 64 || column == 0 || column == 64;
            const float x = static_cast<float>(column) / 64.0f * 6.2831853f;
            const float hill = 40.0f + 30.0f * std::sin(x * 3.0f) * std::cos(static_cast<float>(row) * 0.4f);
            const float valley = std::abs(static_cast<float>(column) - 32.0f) < 4.0f ? 0.0f : hill;
            heights.push_back(outline ? edge : valley);
        }
    }
    t.set_heights(heights);
    return t;
}

/// Whether the ray from `eye` at `azimuth` and `elevation` passes under the
/// ground before it leaves the ground's rectangle or goes `far_plane` m.
bool meets_ground(const TerrainCollider& t, const glm::vec3& eye, float azimuth, float elevation, float far_plane) {
    const glm::vec3 d{std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth)};
    for (float s = 0.0f; s <= far_plane; s += 0.5f) {
        const glm::vec3 p = eye + d * s;
        if (p.x < -1000.0f || p.x > 1000.0f || p.z < -1000.0f || p.z > 1000.0f) return false;
        if (p.y < t.height_at(p.x, p.z)) return true;
    }
    return false;
}

TEST(SkyFloor, EveryDirectionBelowTheFloorMeetsTheGround) {
    struct Case {
        const char* what;
        float edge;
        glm::vec3 eye;
    };
    const Case cases[] = {
        {"high over the middle", 60.0f, {0.0f, 400.0f, 0.0f}},
        {"low in the valley, near an edge", 60.0f, {10.0f, 20.0f, 850.0f}},
        {"in the valley below raised edges", 120.0f, {0.0f, 30.0f, -200.0f}},
        {"just over a hill", 10.0f, {300.0f, 85.0f, 120.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        av::app::StandaloneWorld world;
        const TerrainCollider& t = hills(world, c.edge);
        const float clearance = c.eye.y - t.height_at(c.eye.x, c.eye.z);
        const float floor = stepped_sky_floor(sky_floor(ground_extent(t), c.eye, clearance, {0.3f, 5000.0f}));
        EXPECT_GT(floor, -25.0f * kDegree) << "the ground hides more of the sky than that";
        for (float azimuth = 0.0f; azimuth < 6.2831853f; azimuth += 3.0f * kDegree) {
            for (float elevation = floor; elevation > -89.0f * kDegree; elevation -= 2.0f * kDegree) {
                ASSERT_TRUE(meets_ground(t, c.eye, azimuth, elevation, 5000.0f))
                    << "azimuth " << azimuth / kDegree << "°, elevation " << elevation / kDegree << "°";
            }
        }
    }
}

TEST(SkyFloor, TheWholeSkyWhereTheGroundCannotBeReliedOn) {
    av::app::StandaloneWorld world;
    const GroundExtent ground = ground_extent(hills(world, 60.0f));
    EXPECT_FLOAT_EQ(ground.edge_low, 60.0f);
    EXPECT_FLOAT_EQ(ground.low, 0.0f);
    struct Case {
        const char* what;
        glm::vec3 eye;
        float clearance;
        ClipRange clip;
    };
    const Case cases[] = {
        {"outside the rectangle", {1200.0f, 300.0f, 0.0f}, 300.0f, {}},
        {"on its edge", {1000.0f, 300.0f, 0.0f}, 300.0f, {}},
        {"close to the ground", {0.0f, 40.5f, 0.0f}, 0.5f, {}},
        {"closer than twice the near plane", {0.0f, 45.0f, 0.0f}, 5.0f, {3.0f, 5000.0f}},
        {"below the ground", {0.0f, 10.0f, 0.0f}, -30.0f, {}},
        {"far corners beyond the far plane", {0.0f, 300.0f, 0.0f}, 300.0f, {0.3f, 1200.0f}},
        {"not a number", {0.0f, std::nanf(""), 0.0f}, std::nanf(""), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sky_floor(ground, c.eye, c.clearance, c.clip), kStraightDown) << c.what;
    }
    // Over the middle, 100 m above flat ground 1 km from every edge: half a degree below the outline.
    const GroundExtent flat{{-1000.0f, -1000.0f}, {1000.0f, 1000.0f}, 0.0f, 0.0f};
    EXPECT_NEAR(sky_floor(flat, {0.0f, 100.0f, 0.0f}, 100.0f, {}), std::atan2(-100.0f, 1000.0f) - 0.5f * kDegree, 1e-5f);
}

TEST(SkyFloor, StepsRoundDown) {
    EXPECT_FLOAT_EQ(stepped_sky_floor(-0.1f * kDegree), -0.5f * kDegree);
    EXPECT_FLOAT_EQ(stepped_sky_floor(-0.5f * kDegree), -0.5f * kDegree);
    EXPECT_FLOAT_EQ(stepped_sky_floor(1.2f * kDegree), 1.0f * kDegree);
    EXPECT_EQ(stepped_sky_floor(kStraightDown), kStraightDown);
}

}  // namespace
}  // namespace av
