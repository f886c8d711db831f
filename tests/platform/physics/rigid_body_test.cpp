/*
 * Drives rigid bodies through fixed 0.02 s physics steps and compares velocity and position with
 * values worked out by hand. A test sets fields, forces or transforms on a body between steps,
 * runs steps, then reads the result, since a change shows only once a step has run. The tests that
 * sweep masses or drags build a fresh StandaloneWorld per case, so nothing carries over; the
 * others share the fixture's world within one test. Thruster supplies a lasting force and shows
 * how many physics steps reached a component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/services.h"
#include "platform/log/log.h"
#include "tests/platform/physics/physics_fixture.h"

namespace av::test {
namespace {

using PhysicsBodyTest = PhysicsFixture;

/// Adds a force to its body in every on_physics_step, and counts the steps.
class Thruster : public Component {
public:
    glm::vec3 force{0.0f};
    int steps = 0;

    void on_physics_step() override {
        ++steps;
        // A force lasts for one step, so steady thrust means adding it again each time. The object
        // must carry a RigidBody, as the pointer is used unchecked.
        object().get_component<RigidBody>()->add_force(force);
    }
};

TEST_F(PhysicsBodyTest, GravityAccelerates9_81PerSecondOnceSwitchedOn) {
    RigidBody& body = make_ball("Heli", {0, 100, 0}, false, false);
    run_steps(10);
    EXPECT_EQ(body.transform().position(), glm::vec3(0, 100, 0));

    body.use_gravity = true;
    run_steps(25);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 1e-3f);
    // 0.5 s of falling covers about 1.2 m, so a bound of 1 m holds whichever way the step
    // integrates position.
    EXPECT_LT(body.transform().position().y, 100.0f - 1.0f);

    body.use_gravity = false;  // from the next step on the body keeps its speed
    const float speed = body.velocity().y;
    run_steps(10);
    EXPECT_NEAR(body.velocity().y, speed, 1e-5f);
}

TEST_F(PhysicsBodyTest, AddForceChangesVelocityByForceOverMassTimesTheStep) {
    struct Case {
        float mass;
        glm::vec3 force;
        int steps;
    };
    // Expected speeds: 10 / 1 * 0.02 * 1 = 0.2 m/s along x; (0.4, 0, -0.6) after ten steps; 24000
    // / 1200 = 20 m/s² for one second gives 20 m/s upwards.
    for (const Case& c : std::vector<Case>{{1, {10, 0, 0}, 1}, {2, {4, 0, -6}, 10}, {1200, {0, 24000, 0}, 50}}) {
        SCOPED_TRACE(c.mass);
        av::app::StandaloneWorld w;
        SceneObject& o = w.create_object("Plane");
        auto& body = o.add_component<RigidBody>();
        body.mass = c.mass;
        body.use_gravity = false;
        body.angular_drag = 0.0f;
        o.add_component<BoxCollider>();
        auto& thruster = o.add_component<Thruster>();
        thruster.force = c.force;
        // A component's on_physics_step starts after its first frame: one frame fewer of thrust.
        for (int i = 0; i <= c.steps; ++i) w.step(World::kPhysicsStep);
        // The expected velocity assumes exactly this many pushes, so a wrong count ends the test
        // before the comparison.
        ASSERT_EQ(thruster.steps, c.steps);
        const glm::vec3 expected = c.force / c.mass * 0.02f * static_cast<float>(c.steps);
        EXPECT_NEAR(body.velocity().x, expected.x, 1e-4f);
        EXPECT_NEAR(body.velocity().y, expected.y, 1e-4f);
        EXPECT_NEAR(body.velocity().z, expected.z, 1e-4f);
    }
}

TEST_F(PhysicsBodyTest, AForceAddedBetweenStepsActsOnTheNextStepOnly) {
    RigidBody& body = make_ball("Heli", {0, 0, 0}, false, false);
    body.mass = 2.0f;
    body.add_force({0, 0, 100});
    body.add_force({0, 0, 100});  // forces of one step add up
    run_steps(1);
    // 200 N on 2 kg for 0.02 s gives 2 m/s.
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-5f);
    run_steps(5);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-5f);
    // Six steps, not five: the step that applies the force already moves the body at its new
    // speed, giving 0.24 m.
    EXPECT_NEAR(body.transform().position().z, 2.0f * 0.02f * 6, 1e-4f);
}

TEST_F(PhysicsBodyTest, DragScalesVelocityByOneMinusDragTimesStepEachStep) {
    for (const float drag : {0.0f, 1.0f, 5.0f, 200.0f}) {
        SCOPED_TRACE(drag);
        av::app::StandaloneWorld w;
        SceneObject& o = w.create_object("Plane");
        auto& body = o.add_component<RigidBody>();
        body.use_gravity = false;
        body.drag = drag;
        body.set_velocity({10, 0, 0});
        for (int i = 0; i < 3; ++i) w.step(World::kPhysicsStep);
        // The factors are 1, 0.98, 0.9 and, for drag 200, 1 - 4 = -3 clamped to 0. Without the
        // clamp the body would reverse and speed up instead of stopping.
        const float keep = std::max(0.0f, 1.0f - drag * 0.02f);
        EXPECT_NEAR(body.velocity().x, 10.0f * keep * keep * keep, 1e-3f);
    }
}

TEST_F(PhysicsBodyTest, FreezeAllHoldsAFallingBodyWhereItIs) {
    RigidBody& body = make_ball("Heli", {0, 50, 0}, false, true);
    run_steps(10);
    body.freeze_all = true;
    // Motion given to a frozen body must be discarded, so neither this velocity nor the force
    // below may show up later.
    body.set_velocity({5, 5, 5});
    body.add_force({1000, 0, 0});
    run_steps(1);
    const glm::vec3 held = body.transform().position();
    // Shows that the body really was falling before the freeze, so the hold is not trivially true.
    EXPECT_LT(held.y, 50.0f);
    run_steps(30);
    EXPECT_EQ(body.transform().position(), held);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

    body.freeze_all = false;
    run_steps(10);
    // It starts again from rest: 0.2 s of falling is about 0.2 m, twice the bound.
    EXPECT_LT(body.transform().position().y, held.y - 0.1f);
}

TEST_F(PhysicsBodyTest, NoPhysicsStepsRunAtTimeScaleZero) {
    RigidBody& body = make_ball("Heli", {0, 10, 0}, false, true);
    auto& thruster = body.object().add_component<Thruster>();
    body.set_velocity({1, 0, 0});
    world.set_time_scale(0.0f);
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(body.transform().position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(thruster.steps, 0);

    world.set_time_scale(1.0f);
    run_steps(1);
    // Paused time is not caught up. The thruster had its first frame during the pause, so it takes
    // part in this first step.
    EXPECT_EQ(thruster.steps, 1);
    EXPECT_NEAR(body.transform().position().x, 0.02f, 1e-5f);
}

TEST_F(PhysicsBodyTest, SwitchingKinematicAtRuntimeTakesEffectFromTheNextStep) {
    make_terrain();
    RigidBody& body = make_ball("Heli", {0, 20, 0}, false, true);
    run_steps(20);
    body.is_kinematic = true;
    body.transform().set_position({3, 30, 0});
    run_steps(20);
    EXPECT_EQ(body.transform().position(), glm::vec3(3, 30, 0));  // kinematic: gravity gone, placed by the game

    body.is_kinematic = false;
    // 3 s of steps; falling 29.5 m takes about 2.5 s, which leaves time to settle.
    run_steps(150);
    EXPECT_NEAR(body.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);  // fell and landed
}

TEST_F(PhysicsBodyTest, SettingTheTransformOfADynamicBodyMovesIt) {
    RigidBody& body = make_ball("Heli", {0, 0, 0}, false, false);
    body.set_velocity({1, 0, 0});
    run_steps(5);
    body.transform().set_position({-20, 5, 0});
    run_steps(1);
    // The move must reach the simulation and keep the velocity: one step from -20 adds 0.02. Had
    // the old position won, x would be near 0.12.
    EXPECT_NEAR(body.transform().position().x, -20.0f + 0.02f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBodyTest, KinematicBodyPushesDynamicBodiesAndReportsItsVelocity) {
    RigidBody& ram = make_ball("Ram", {-3, 0, 0}, true, false);
    RigidBody& crate = make_ball("Crate", {0, 0, 0}, false, false);
    for (int i = 1; i <= 60; ++i) {
        ram.transform().set_position({-3.0f + 0.1f * static_cast<float>(i), 0, 0});
        run_steps(1);
    }
    // The velocity of a kinematic body comes from how far its transform moved in the step; nothing
    // here sets it.
    EXPECT_NEAR(ram.velocity().x, 5.0f, 1e-3f);  // 0.1 m per 0.02 s step
    EXPECT_GT(crate.transform().position().x, 2.0f);
    // The whole push counts as one contact, not one for each step.
    EXPECT_EQ(crate.object().get_component<EventRecorder>()->count("contact"), 1u);
}

TEST_F(PhysicsBodyTest, BadMassFallsBackAndIsLogged) {
    // Remembers where the log stands, so that only lines written from here on can satisfy the
    // check.
    const std::size_t from = log().lines().size();
    RigidBody& body = make_ball("Heli", {0, 0, 0}, false, false);
    body.mass = 0.0f;
    body.add_force({1e-7f, 0, 0});
    run_steps(1);
    EXPECT_TRUE(log().contains("PHYSICS: [Heli] mass", from));
    // A mass of zero is replaced by 1e-7 kg, so 1e-7 N gives 1 m/s² and 0.02 m/s after one step
    // instead of a division by zero.
    EXPECT_NEAR(body.velocity().x, 0.02f, 1e-5f);  // 1e-7 kg
    EXPECT_TRUE(std::isfinite(body.transform().position().x));
}

}  // namespace
}  // namespace av::test
