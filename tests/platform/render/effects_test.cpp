// The moving parts of the in-flight effects: a shadow kept on the ground under
// its parent and fading with height, streaks wrapped round a box, and a burst's
// pieces flying out, growing and fading out.
#include <gtest/gtest.h>

#include <vector>

#include "app/services.h"
#include "platform/render/burst.h"
#include "platform/render/ground_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_stream.h"
#include "tests/platform/physics/physics_fixture.h"

namespace av::test {
namespace {

class GroundShadowTest : public PhysicsFixture {
protected:
    GroundShadowTest() {
        make("Ground", {0, -0.5f, 0}).add_component<BoxCollider>().size = {200, 1, 200};  // top at y = 0
        aircraft.transform().set_euler({20, 90, 30});
        SceneObject& outline = make("Outline", {0, 0, 0}, &shadow);
        mesh = &outline.add_component<MeshRenderer>();
        auto& s = shadow.add_component<GroundShadow>();
        s.opacity = 0.5f;
        s.fade_height = 40;
    }
    SceneObject& aircraft = make("Aircraft", {10, 10, 0});
    SceneObject& shadow = make("Shadow", {0, -2, 0}, &aircraft);
    MeshRenderer* mesh = nullptr;
};

TEST_F(GroundShadowTest, LiesOnTheGroundUnderItsParentTurnedToItsHeadingAndFadesWithHeight) {
    world.step(1.0f / 60);
    EXPECT_NEAR(shadow.transform().position().x, 10.0f, 1e-3);
    EXPECT_NEAR(shadow.transform().position().y, 0.12f, 1e-2);  // just above the surface
    EXPECT_NEAR(shadow.transform().euler().x, 0.0f, 1e-2);
    EXPECT_NEAR(shadow.transform().euler().y, 90.0f, 1e-2);
    EXPECT_NEAR(shadow.transform().euler().z, 0.0f, 1e-2);
    EXPECT_NEAR(mesh->color.a, 0.5f * (1.0f - 10.0f / 40.0f), 1e-3);

    aircraft.transform().set_position({10, 60, 0});  // out of reach: not drawn
    world.step(1.0f / 60);
    EXPECT_FALSE(mesh->enabled());
    aircraft.transform().set_position({10, 0.5f, 0});
    world.step(1.0f / 60);
    EXPECT_TRUE(mesh->enabled());
    EXPECT_GT(mesh->color.a, 0.48f);
}

TEST(ParticleStreamTest, WrapsPiecesIntoTheBoxOnEverySide) {
    struct Case {
        glm::vec3 p, expected;
    };
    const glm::vec3 extent{5, 2, 0};  // no box along z: left alone
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{6, 0, 30}, {-4, 0, 30}},
        {{-5.5f, 2.5f, -7}, {4.5f, -1.5f, -7}},
        {{-26, -9, 0}, {4, -1, 0}},  // several boxes out
    };
    for (const Case& c : cases) {
        const glm::vec3 w = wrap_into_box(c.p, extent);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.expected[i], 1e-4) << i;
    }
}

TEST(BurstTest, PiecesFlyOutGrowAndFadeUntilTheyAreNotDrawn) {
    av::app::StandaloneWorld world;
    SceneObject& effect = world.create_object("Effect");
    SceneObject& piece = world.create_object("Piece", &effect);
    piece.transform().set_local_position({1, 0, 0});
    auto& m = piece.add_component<MeshRenderer>();
    m.color = {1, 0.5f, 0, 0.8f};
    auto& burst = effect.add_component<Burst>();
    burst.speed = 10;
    burst.drag = 0;
    burst.rise = 2;
    burst.growth = 1;
    burst.lifetime = 2;
    world.step(0.0f);  // first frame: the piece's start is taken
    world.step(1.0f);
    EXPECT_NEAR(piece.transform().local_position().x, 11.0f, 1e-3);
    EXPECT_NEAR(piece.transform().local_position().y, 2.0f, 1e-3);
    EXPECT_NEAR(piece.transform().local_scale().x, 2.0f, 1e-4);
    EXPECT_NEAR(m.color.a, 0.4f, 1e-4);
    world.step(1.5f);
    EXPECT_FALSE(m.enabled());
}

}  // namespace
}  // namespace av::test
