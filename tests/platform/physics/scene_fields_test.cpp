/*
 * Loads three objects from scene JSON and checks that the values arrive in the matching component
 * fields and in the shapes derived from them. SceneBuilder builds the roots and finishes them,
 * then the world attaches them, and only after that are objects looked up by name. A final raycast
 * shows that the loaded terrain also takes part in collision, not just that its fields were
 * stored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/services.h"
#include "platform/scenes/scene_builder.h"
#include "tests/platform/physics/physics_fixture.h"

namespace av::test {
namespace {

TEST(PhysicsSceneFieldsTest, SceneFilesSetEveryPhysicsFieldByName) {
    const nlohmann::json objects = nlohmann::json::parse(R"([
      {"name": "Ground", "position": [-10, 0, -10], "components": [
        {"class": "TerrainCollider", "fields": {"width": 20, "depth": 20, "resolution": 2,
                                                "heights": [1, 1, 1, 1], "height_scale": 3}}]},
      {"name": "Pad", "components": [
        {"class": "BoxCollider", "fields": {"size": [2, 4, 6], "center": [0, 10, 0], "is_trigger": true}}]},
      {"name": "Heli", "position": [0, 20, 0], "components": [
        {"class": "RigidBody", "fields": {"mass": 1200, "use_gravity": false, "is_kinematic": true,
                                          "freeze_all": true, "drag": 0.5, "angular_drag": 2,
                                          "velocity": [1, 2, 3]}},
        {"class": "SphereCollider", "fields": {"radius": 0.75}},
        {"class": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "direction": 2}}]}
    ])");
    av::app::StandaloneWorld world;
    SceneBuilder builder(world, "physics test");
    builder.build_roots(objects, "objects");
    builder.finish();
    world.attach(builder.roots());

    const auto& terrain = *world.find("Ground")->get_component<TerrainCollider>();
    // Sample 1 times height_scale 3. With all four samples equal, interpolation gives the same
    // height anywhere on the terrain.
    EXPECT_EQ(terrain.height_at(0, 0), 3.0f);
    const auto& pad = *world.find("Pad")->get_component<BoxCollider>();
    EXPECT_TRUE(pad.is_trigger);
    EXPECT_EQ(pad.center, glm::vec3(0, 10, 0));
    // The file gives full edge lengths, the shape holds half of them: (2, 4, 6) becomes (1, 2, 3).
    EXPECT_EQ(pad.shape().half_extents, glm::vec3(1, 2, 3));
    SceneObject& heli = *world.find("Heli");
    const auto& body = *heli.get_component<RigidBody>();
    EXPECT_EQ(body.mass, 1200.0f);
    EXPECT_FALSE(body.use_gravity);
    EXPECT_TRUE(body.is_kinematic);
    EXPECT_TRUE(body.freeze_all);
    EXPECT_EQ(body.drag, 0.5f);
    EXPECT_EQ(body.angular_drag, 2.0f);
    EXPECT_EQ(body.velocity(), glm::vec3(1, 2, 3));
    // The two radii differ, 0.75 here and 0.25 for the capsule, so values landing in the wrong
    // collider would show.
    EXPECT_EQ(heli.get_component<SphereCollider>()->shape().radius, 0.75f);
    const ColliderShape capsule = heli.get_component<CapsuleCollider>()->shape();
    EXPECT_EQ(capsule.radius, 0.25f);
    EXPECT_EQ(capsule.height, 3.0f);
    EXPECT_EQ(capsule.axis, 2);

    // The loaded terrain collides where its fields put it.
    const auto hit = raycast(world, {5, 50, 5}, {0, -1, 0});
    // The ground spans -10 to 10 in x and z, so a ray straight down at (5, 5) meets it and passes
    // clear of the pad and the Heli, which both sit around x = 0.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &terrain.object());
    EXPECT_NEAR(hit->point.y, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace av::test
