// The follow and look-at cameras: one after-frame step from a known pose,
// checked against the placement formulas.

#include <functional>
#include <string>
#include <vector>

#include "app/services.h"
#include "game/cameras/SmoothFollow.h"
#include "game/cameras/SmoothFollowAircraft.h"
#include "game/cameras/SmoothFollowBB1.h"
#include "game/cameras/SmoothLookAt.h"
#include "game/store/Store_Manager.h"
#include "tests/game/cameras/camera_fixture.h"

namespace camera_test {
namespace {

using SmoothFollowAircraftTest = CameraFixture;
using SmoothFollowTest = CameraFixture;
using SmoothLookAtTest = CameraFixture;
using SmoothFollowBB1Test = CameraFixture;
using CameraFollowTest = CameraFixture;

TEST_F(SmoothFollowAircraftTest, OneStepEasesYawAndHeightThenSitsBehindLookingAtTarget) {
    av::SceneObject& plane = place("plane", {10, 2, 30}, {0, 90, 0});
    av::SceneObject& cam = place("cam", {0, 0, 0});
    // The list has a single entry, which is picked because the selected index is 0 after the
    // fixture's reset.
    cam.add_component<SmoothFollowAircraft>().all_target = {&plane};

    world.step(0.1f);

    // yaw 0 → 90 by 3 × 0.1: 27°; height 0 → 2 + 5 by 2 × 0.1: 1.4;
    // 10 back from the target along 27°: (10 − 10 sin 27°, ·, 30 − 10 cos 27°).
    expect_near(cam.transform().position(), {5.4601f, 1.4f, 21.0899f});
    EXPECT_NEAR(angle_gap(cam.transform().euler().y, 27.0f), 0.0f, 1e-3f);
    // Looking up at the target 0.6 higher and 10 away horizontally.
    EXPECT_NEAR(angle_gap(cam.transform().euler().x, -3.4336f), 0.0f, 1e-3f);
}

TEST_F(SmoothFollowAircraftTest, YawTakesTheShorterArc) {
    struct Case {
        float camera_yaw, target_yaw, expected_yaw;
    };
    // The gap is wrapped before 0.3 of it is taken. From 350 to 10 it is +20, giving 350 + 6 =
    // 356. From 10 to 200 it is −170 rather than +190, giving 10 − 51 = −41, which is 319.
    for (const Case& c : {Case{350, 10, 356}, Case{10, 350, 4}, Case{0, 90, 27}, Case{90, 260, 141}, Case{10, 200, 319}}) {
        SCOPED_TRACE(std::to_string(c.camera_yaw) + " -> " + std::to_string(c.target_yaw));
        av::app::StandaloneWorld w;
        av::SceneObject& plane = w.create_object("plane");
        plane.transform().set_euler({0, c.target_yaw, 0});
        av::SceneObject& cam = w.create_object("cam");
        cam.transform().set_position({0, 0, -10});
        cam.transform().set_euler({0, c.camera_yaw, 0});
        cam.add_component<SmoothFollowAircraft>().all_target = {&plane};

        w.step(0.1f);  // factor 3 × 0.1 = 0.3 of the shorter gap

        // The camera ends up behind the target along the eased yaw and then looks at it, so its
        // final heading equals that yaw.
        EXPECT_NEAR(angle_gap(cam.transform().euler().y, c.expected_yaw), 0.0f, 1e-3f);
    }
}

TEST_F(SmoothFollowAircraftTest, PicksTheTargetOfTheSelectedAircraftOnceOnTheFirstFrame) {
    struct Case {
        int plane_number;
        int target_count;
        int followed;  // index into the targets, −1: none
    };
    // Only indices 0..6 pick a target, even when the list is longer; an index
    // the list lacks picks nothing.
    const std::vector<Case> cases = {{0, 8, 0}, {2, 8, 2}, {6, 8, 6}, {7, 8, -1}, {-1, 8, -1}, {3, 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("plane_number " + std::to_string(c.plane_number) + " of " + std::to_string(c.target_count));
        // The fixture resets only once per test, while the rows of this loop share the class-wide
        // selection, so each row has to reset it for itself.
        av::reset_shared_state();
        av::app::StandaloneWorld w;
        std::vector<av::Ref<av::SceneObject>> targets;
        for (int i = 0; i < c.target_count; ++i) {
            av::SceneObject& t = w.create_object("plane" + std::to_string(i));
            // The targets stand 100 apart along x, so the camera's final position tells which of
            // them was followed.
            t.transform().set_position({100.0f * static_cast<float>(i + 1), 0, 0});
            targets.emplace_back(&t);
        }
        av::SceneObject& cam = w.create_object("cam");
        cam.transform().set_position({0, 50, 0});
        Store_Manager::plane_number = c.plane_number;
        auto& follow = cam.add_component<SmoothFollowAircraft>();
        follow.all_target = targets;
        // With both dampings at zero the yaw stays 0 and the height stays 50. The camera then sits
        // at the target's x and z with an offset of −10 along z, free of any easing.
        follow.rotationDamping = 0.0f;
        follow.heightDamping = 0.0f;

        // The target is chosen during this first frame, so the selection must be in place before
        // it and the list must already be filled.
        w.step(0.1f);
        Store_Manager::plane_number = 1;  // a later selection changes nothing
        w.step(0.1f);

        if (c.followed < 0) {
            // Without a target the camera must not move at all, not even towards the origin.
            expect_near(cam.transform().position(), {0, 50, 0});
        } else {
            const glm::vec3 t = targets[static_cast<std::size_t>(c.followed)]->transform().position();
            expect_near(cam.transform().position(), t + glm::vec3(0, 50, -10));
        }
    }
}

TEST_F(SmoothFollowTest, HalfTheYawRateAndAlwaysLevelWithTheTarget) {
    av::SceneObject& plane = place("plane", {10, 2, 30}, {0, 90, 0});
    av::SceneObject& cam = place("cam", {0, 40, 0});
    // The twin starts from the same pose and follows the same plane with another behaviour,
    // serving as a reference for the yaw over many frames.
    av::SceneObject& twin = place("twin", {0, 40, 0});
    auto& follow = cam.add_component<SmoothFollow>();
    follow.target = &plane;
    follow.height = 25.0f;  // no effect on the height
    auto& reference = twin.add_component<SmoothFollowAircraft>();
    reference.all_target = {&plane};
    // Half of the 3 that SmoothFollow uses by default, which should cancel the extra factor of 0.5
    // and make both headings agree.
    reference.rotationDamping = 1.5f;

    world.step(0.1f);
    // yaw 0 → 90 by 3 × 0.1 × 0.5: 13.5°, 10 back at the target's height.
    expect_near(cam.transform().position(), {7.6655f, 2.0f, 20.2763f});

    for (int frame = 0; frame < 10; ++frame) {
        // The plane climbs 0.5 a frame. A camera that eased its height would lag behind, so
        // staying within 1e-4 shows that the height is copied outright.
        plane.transform().set_position(plane.transform().position() + glm::vec3(1, 0.5f, 0));
        world.step(0.1f);
        EXPECT_NEAR(cam.transform().position().y, plane.transform().position().y, 1e-4f);
        // Only the heading is compared, because the twin eases its height and therefore has a
        // different position and pitch.
        EXPECT_NEAR(angle_gap(cam.transform().euler().y, twin.transform().euler().y), 0.0f, 1e-3f);
    }
}

TEST_F(SmoothLookAtTest, OrbitStepsByOrbitDegreesTimesTimeScaleWhateverTheFrameTime) {
    struct Case {
        float time_scale, frame_seconds;
        int frames;
        float expected_degrees;
    };
    // The first two rows differ only in frame length and expect the same 30 degrees. At scale 0.5
    // the step is 30 × 0.5 = 15, and at scale 0 three frames add nothing.
    const std::vector<Case> cases = {
        {1.0f, 0.02f, 1, 30}, {1.0f, 0.1f, 1, 30}, {1.0f, 0.02f, 2, 60}, {0.5f, 0.02f, 1, 15}, {0.0f, 0.02f, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.time_scale) + ", frames " + std::to_string(c.frames));
        av::app::StandaloneWorld w;
        av::SceneObject& centre = w.create_object("centre");
        centre.transform().set_position({5, 1, 5});
        av::SceneObject& cam = w.create_object("cam");
        cam.transform().set_position({5, 4, -5});
        cam.transform().set_euler({10, 0, 0});
        auto& look = cam.add_component<SmoothLookAt>();
        look.target = &centre;
        look.OrbitDegrees = 30.0f;
        w.set_time_scale(c.time_scale);

        for (int i = 0; i < c.frames; ++i) w.step(c.frame_seconds);

        // The offset (0, 3, −10) turned about the vertical through the centre,
        // and the camera turned with it.
        const float a = glm::radians(c.expected_degrees);
        // For 30 degrees this gives x = 5 − 5 = 0 and z = 5 − 8.66 = −3.66, while the height stays
        // at 4.
        expect_near(cam.transform().position(), {5 - 10 * std::sin(a), 4, 5 - 10 * std::cos(a)});
        const glm::vec3 e = cam.transform().euler();
        // Aiming at the centre, 3 below and 10 away, would need a pitch of about 16.7 degrees. The
        // unchanged 10 shows that the orbit turns the camera without aiming it.
        EXPECT_NEAR(angle_gap(e.x, 10), 0.0f, 1e-3f);
        EXPECT_NEAR(angle_gap(e.y, c.expected_degrees), 0.0f, 1e-3f);
        EXPECT_NEAR(angle_gap(e.z, 0), 0.0f, 1e-3f);
    }
}

TEST_F(SmoothLookAtTest, WithoutSmoothOnlyLooksAtTheTarget) {
    av::SceneObject& centre = place("centre", {10, 0, 10});
    av::SceneObject& cam = place("cam", {0, 0, 0}, {0, 200, 0});
    auto& look = cam.add_component<SmoothLookAt>();
    look.target = &centre;
    look.smooth = false;
    // Left at a non-zero value so that the unchanged position proves the orbit is skipped when
    // smooth is off.
    look.OrbitDegrees = 30.0f;

    world.step(0.02f);

    expect_near(cam.transform().position(), {0, 0, 0});
    // The target lies equally far along x and z, hence 45 degrees, and the camera gets there from
    // 200 in a single frame without easing.
    EXPECT_NEAR(angle_gap(cam.transform().euler().y, 45), 0.0f, 1e-3f);
}

TEST_F(SmoothFollowBB1Test, SitsAlongTheTargetsForwardAndSevenBelowLookingBack) {
    struct Case {
        glm::vec3 target_euler;
        // A whole number with a sign: a positive distance puts the camera ahead of the target, a
        // negative one behind it.
        int distance;
        glm::vec3 expected_position;
        float expected_yaw, expected_pitch;
    };
    // The position is the target's plus forward × distance, lowered by 7. The first row gives x =
    // 5 + 4 = 9 and y = 10 − 7 = 3. In the second the negative distance raises the camera by 1
    // along the tilted forward, so y = 10 + 1 − 7 = 4.
    const std::vector<Case> cases = {
        // Heading 90 (forward +x), 4 ahead: looks back along −x and up at 7 over 4.
        {{0, 90, 0}, 4, {9, 3, 0}, 270, -60.2551f},
        // Nose 30° down (forward (0, −0.5, 0.866)), 2 behind: 8 below, 1.732 back.
        {{30, 0, 0}, -2, {5, 4, -1.7321f}, 0, -73.8979f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        av::app::StandaloneWorld w;
        av::SceneObject& plane = w.create_object("plane");
        plane.transform().set_position({5, 10, 0});
        plane.transform().set_euler(c.target_euler);
        av::SceneObject& cam = w.create_object("cam");
        auto& bb = cam.add_component<SmoothFollowBB1>();
        bb.target = &plane;
        bb.distance = c.distance;

        w.step(0.02f);

        expect_near(cam.transform().position(), c.expected_position);
        EXPECT_NEAR(angle_gap(cam.transform().euler().y, c.expected_yaw), 0.0f, 1e-2f);
        EXPECT_NEAR(angle_gap(cam.transform().euler().x, c.expected_pitch), 0.0f, 1e-2f);
    }
}

// Every follow or look-at camera: a removed target or a disabled behaviour
// leaves the camera where it is, and a re-enabled one goes on from there.
TEST_F(CameraFollowTest, RemovedTargetOrDisabledBehaviourLeavesTheCameraWhereItIs) {
    struct Case {
        const char* name;
        // Adds one behaviour and sets its target, returning it as the base component so that the
        // loop can switch any of the four on and off in the same way.
        std::function<av::Component&(av::SceneObject& cam, av::SceneObject& target)> add;
    };
    const std::vector<Case> cases = {
        {"SmoothFollowAircraft",
         [](av::SceneObject& cam, av::SceneObject& t) -> av::Component& {
             // The lambdas spell out their reference return type. Without it, returning c would
             // deduce a copy of the component, and disabling that copy would not stop the one in
             // the world.
             auto& c = cam.add_component<SmoothFollowAircraft>();
             c.all_target = {&t};
             return c;
         }},
        {"SmoothFollow",
         [](av::SceneObject& cam, av::SceneObject& t) -> av::Component& {
             auto& c = cam.add_component<SmoothFollow>();
             c.target = &t;
             return c;
         }},
        {"SmoothLookAt",
         [](av::SceneObject& cam, av::SceneObject& t) -> av::Component& {
             auto& c = cam.add_component<SmoothLookAt>();
             c.target = &t;
             // A non-zero orbit makes the camera move on each enabled frame, which the check after
             // re-enabling depends on.
             c.OrbitDegrees = 5.0f;
             return c;
         }},
        {"SmoothFollowBB1",
         [](av::SceneObject& cam, av::SceneObject& t) -> av::Component& {
             auto& c = cam.add_component<SmoothFollowBB1>();
             c.target = &t;
             c.distance = 6;
             return c;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        av::app::StandaloneWorld w;
        av::SceneObject& plane = w.create_object("plane");
        plane.transform().set_position({10, 2, 30});
        plane.transform().set_euler({0, 90, 0});
        av::SceneObject& cam = w.create_object("cam");
        cam.transform().set_position({0, 20, 0});
        av::Component& behaviour = c.add(cam, plane);
        // One enabled frame lets the behaviour start and take hold of its target before it is
        // switched off.
        w.step(0.1f);

        // Disabled: the camera holds its pose while the target moves on.
        behaviour.set_enabled(false);
        const glm::vec3 held = cam.transform().position();
        const glm::quat held_rotation = cam.transform().rotation();
        // Moved far away, so that a behaviour still running while disabled would shift the camera
        // visibly.
        plane.transform().set_position({-40, 9, 0});
        w.step(0.1f);
        expect_near(cam.transform().position(), held);
        // For unit quaternions a dot product of 1 means the same rotation, so this single number
        // covers all the axes.
        EXPECT_NEAR(glm::dot(cam.transform().rotation(), held_rotation), 1.0f, 1e-6f);

        // Enabled again: it moves from where it was.
        behaviour.set_enabled(true);
        w.step(0.1f);
        // This asks only for a movement of more than 0.01, since each behaviour travels a
        // different distance from the held pose.
        EXPECT_GT(glm::length(cam.transform().position() - held), 1e-2f);

        // Target removed: nothing more happens.
        w.remove(plane);
        // The pose is taken after one step without the target, so the test requires the camera to
        // be at rest from then on, whatever that first step does.
        w.step(0.1f);
        const glm::vec3 at_removal = cam.transform().position();
        w.step(0.1f);
        expect_near(cam.transform().position(), at_removal);
    }
}

}  // namespace
}  // namespace camera_test
