/*
 * Checks height queries and ray casts against a small uneven terrain, alone and with boxes placed
 * above it. The fixture builds the terrain anew for each test that uses it, and height_at and
 * raycast are asked about the same points, so that the two must agree on where the ground is.
 * Several tests cast rays without stepping the world first, since a ray must see colliders as they
 * stand at that moment. The final test makes its own worlds, one for each unusable or extreme
 * terrain setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/services.h"
#include "tests/platform/physics/physics_fixture.h"

namespace av::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr glm::vec3 kDown{0, -1, 0};

/// A 3 × 3 grid, 20 m along x and 10 m along z, its corner at (101, 5, 202), samples × 2.
/// Not a plane, so the split of each cell into triangles shows.
class PhysicsTerrainTest : public PhysicsFixture {
protected:
    PhysicsTerrainTest() {
        SceneObject& o = make("Ground", {100, 5, 200});
        terrain = &o.add_component<TerrainCollider>();
        // The offset moves the corner away from the object's own position: (100, 5, 200) + (1, 0,
        // 2) = (101, 5, 202).
        terrain->center = {1, 0, 2};
        terrain->width = 20;
        terrain->depth = 10;
        // Three samples a side make 2 × 2 cells, each 10 m along x and 5 m along z.
        terrain->resolution = 3;
        terrain->height_scale = 2;
        // Each row runs along x, and the rows follow one another along z. The third sample, 3, is
        // thus at the far x and near z, at a height of 5 + 3 × 2 = 11.
        terrain->set_heights({1, 0, 3,  //
                              0, 4, 0,  //
                              2, 0, 5});
    }
    TerrainCollider* terrain = nullptr;
};

TEST_F(PhysicsTerrainTest, HeightAtInterpolatesOverTheCollisionTrianglesAndClampsOutside) {
    struct Case {
        float x, z, y;
    };
    // Cell (0, 0) has samples 1, 0, 0 and 4. A quarter of the way along both axes, its lower
    // triangle gives 1 - 0.25 - 0.25 = 0.5, so the height is 5 + 0.5 × 2 = 6. Blending all four
    // corners would give 6.625 instead, so this point tells the two methods apart.
    const std::vector<Case> cases = {
        {101, 202, 7},      // a corner sample: 5 + 1 × 2
        {111, 207, 13},     // the middle sample
        {121, 212, 15},     // the far corner
        {103.5f, 203.25f, 6},  // cell (0, 0), quarter way: below the (1, 0)-(0, 1) diagonal
        {108.5f, 205.75f, 9},  // cell (0, 0), three quarters: above it
        {113.5f, 203.25f, 8.5f},  // cell (1, 0): 5 + 0.25 × 6 + 0.25 × 8
        {0, 0, 7},          // outside: the nearest edge sample
        {1000, 1000, 15},
        {1000, 202, 11},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(terrain->height_at(c.x, c.z), c.y, 1e-4f) << c.x << ", " << c.z;
    }
}

TEST_F(PhysicsTerrainTest, RayCastDownHitsTheTerrainWhereHeightAtSaysThroughATrigger) {
    // The box covers the whole terrain between y = 28 and 32, so each ray below has to pass
    // through it.
    make_box("Checkpoint", {110, 30, 206}, {40, 4, 40}, true);
    for (const glm::vec2 xz : {glm::vec2(103.5f, 203.25f), glm::vec2(108.5f, 205.75f), glm::vec2(117, 209.5f),
                               glm::vec2(111, 207)}) {
        SCOPED_TRACE(xz.x);
        const std::optional<RaycastHit> hit = raycast(world, {xz.x, 50, xz.y}, kDown);
        ASSERT_TRUE(hit);
        const float h = terrain->height_at(xz.x, xz.y);
        EXPECT_EQ(hit->object, &terrain->object());
        EXPECT_EQ(hit->collider, terrain);
        EXPECT_NEAR(hit->point.y, h, 1e-3f);
        EXPECT_NEAR(hit->point.x, xz.x, 1e-3f);
        EXPECT_NEAR(hit->distance, 50.0f - h, 1e-3f);
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f);
        EXPECT_GT(hit->normal.y, 0.0f);
    }
}

TEST_F(PhysicsTerrainTest, RayCastsThatHitNothing) {
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float max_distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Unusable numbers must give a miss. A ray going up from beneath the terrain also passes
    // through it without a hit.
    const std::vector<Case> cases = {
        {"zero direction", {111, 50, 207}, {0, 0, 0}, inf},
        {"NaN direction", {111, 50, 207}, {kNaN, -1, 0}, inf},
        {"NaN origin", {kNaN, 50, 207}, kDown, inf},
        {"too short", {111, 50, 207}, kDown, 36.0f},  // the ground is 37 m below
        {"zero distance", {111, 50, 207}, kDown, 0.0f},
        {"negative distance", {111, 50, 207}, kDown, -5.0f},
        {"NaN distance", {111, 50, 207}, kDown, kNaN},
        {"away from it", {111, 50, 207}, {0, 1, 0}, inf},
        {"up from below the terrain", {111, -50, 207}, {0, 1, 0}, inf},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(raycast(world, c.origin, c.direction, c.max_distance)) << c.name;
    }
    // From the same origin, a limit of 38 m reaches the ground at 37 m, so the misses above come
    // from their inputs and not from the setup.
    EXPECT_TRUE(raycast(world, {111, 50, 207}, {0, -3, 0}, 38.0f));  // direction need not be unit length
}

TEST_F(PhysicsTerrainTest, RayCastReturnsTheFirstSolidAndNotOneItStartsInside) {
    // The roof spans y = 29 to 31 above the middle sample, so a ray from 50 meets its top after 19
    // m.
    BoxCollider& roof = make_box("Roof", {111, 30, 207}, {4, 2, 4}, false);
    std::optional<RaycastHit> hit = raycast(world, {111, 50, 207}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &roof.object());
    EXPECT_NEAR(hit->distance, 19.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    hit = raycast(world, {111, 30, 207}, kDown);  // from inside the roof
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &terrain->object());
    EXPECT_NEAR(hit->distance, 30.0f - 13.0f, 1e-3f);
}

TEST_F(PhysicsTerrainTest, RayCastSeesCollidersAsTheyAreNowAndNamesTheChildOfABody) {
    // Made this frame, before any physics step: already there for ray casts.
    SceneObject& plane = make("Plane", {111, 40, 207});
    plane.add_component<RigidBody>().use_gravity = false;
    // The wings end up at x = 108 and 114, and their default boxes reach 0.5 m above y = 40. A hit
    // names the wing although the body belongs to the plane.
    SceneObject& left = make("LeftWing", {-3, 0, 0}, &plane);
    left.add_component<BoxCollider>();
    SceneObject& right = make("RightWing", {3, 0, 0}, &plane);
    auto& right_box = right.add_component<BoxCollider>();

    std::optional<RaycastHit> hit = raycast(world, {108, 50, 207}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &left);
    hit = raycast(world, {114, 50, 207}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &right);
    EXPECT_NEAR(hit->point.y, 40.5f, 1e-3f);

    right_box.set_enabled(false);  // gone at once
    hit = raycast(world, {114, 50, 207}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &terrain->object());

    plane.transform().set_position({111, 20, 207});  // moved by the game: seen where it is now
    hit = raycast(world, {108, 50, 207}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &left);
    EXPECT_NEAR(hit->point.y, 20.5f, 1e-3f);
}

TEST_F(PhysicsTerrainTest, ReplacedHeightsReshapeTheGround) {
    // Lets the physics run with the old heights first, so that the replacement happens on ground
    // already in use.
    run_steps(1);
    // The middle sample goes from 4 to 9, raising the ground there from 13 to 5 + 9 × 2 = 23.
    terrain->set_heights({1, 0, 3, 0, 9, 0, 2, 0, 5});
    EXPECT_NEAR(terrain->height_at(111, 207), 23.0f, 1e-4f);
    const std::optional<RaycastHit> hit = raycast(world, {111, 50, 207}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 23.0f, 1e-3f);
}

TEST(PhysicsTerrainSanityTest, BadTerrainSettingsFallBackWithoutFaults) {
    struct Case {
        const char* name;
        float width;
        int resolution;
        float height_scale;
        std::vector<float> heights;
        float expected_middle;  // height_at the middle of the terrain
    };
    const std::vector<Case> cases = {
        {"resolution 1 counts as 2", 10, 1, 1, {2, 2, 2, 2}, 2},
        {"negative resolution", 10, -4, 1, {}, 0},
        {"missing samples are 0", 10, 3, 1, {1, 1, 1, 1}, 0},  // the middle sample is the fifth
        {"non-finite samples are 0", 10, 2, 1, {kNaN, kNaN, kNaN, kNaN}, 0},
        {"NaN height scale", 10, 2, kNaN, {1, 1, 1, 1}, 0},
        {"zero width", 0, 2, 1, {3, 3, 3, 3}, 3},
        {"resolution above the maximum", 10, 1 << 30, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        av::app::StandaloneWorld w;
        auto& t = w.create_object("Ground").add_component<TerrainCollider>();
        t.width = c.width;
        t.depth = 10;
        t.resolution = c.resolution;
        t.height_scale = c.height_scale;
        t.set_heights(c.heights);
        EXPECT_NEAR(t.height_at(c.width / 2, 5), c.expected_middle, 1e-4f);
        // NaN coordinates must answer as the corner at (0, 0) does. A NaN result would fail too,
        // as NaN does not equal itself.
        EXPECT_EQ(t.height_at(kNaN, kNaN), t.height_at(0, 0));
        if (c.resolution > TerrainCollider::kMaxResolution) continue;  // 4097 × 4097 samples: not built here
        w.step(World::kPhysicsStep);
        const auto hit = raycast(w, {c.width / 2, 10, 5}, kDown);
        // A terrain of zero width has no area for a ray to meet, so a miss is accepted there, but
        // any hit must still be at the expected height.
        if (c.width > 0) {
            ASSERT_TRUE(hit);
        }
        if (hit) {
            EXPECT_NEAR(hit->point.y, c.expected_middle, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace av::test
