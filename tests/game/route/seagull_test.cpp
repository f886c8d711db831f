// The seagull level: the seagull's flight towards the chosen aircraft's
// target, and the bird-strike sequence run together with the level controller
// (slow motion, strike, time scale 1 again, the flight handed to the player).
#include <string>

#include <gtest/gtest.h>

#include "game/aircraft/HeliController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/level_play/Game_Manager.h"
#include "game/route/segal_mov.h"
#include "game/route/triggerEnterRing.h"
#include "game/store/Store_Manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "tests/game/route/route_fixture.h"

namespace {

using route_test::kFrame;
using route_test::RouteFixture;

// Checks the seagull's flight on its own and then the whole bird strike together with the level
// controller. The mover tests set the stored life cash and the chosen aircraft before the first
// frame, then compare positions with speed times game time. The sequence tests let the controller
// show the seagull and slow the game, then call the strike zone's handler by hand, so the moment
// of the strike does not depend on where anything flies. Frame time and game time differ once the
// time scale is 0.5, so every wait has to be worked out with the scale in force.
class SeagullMoverTest : public RouteFixture {
protected:
    /// A seagull at the origin with seven targets, entry i at (20, 0, 10 i).
    segal_mov& seagull() {
        av::SceneObject& bird = world.create_object("Seagull");
        auto& mover = bird.add_component<segal_mov>();
        for (int i = 0; i < 7; ++i) {
            av::SceneObject& t = world.create_object("Target");
            t.transform().set_position({20.0f, 0.0f, 10.0f * static_cast<float>(i)});
            mover.target_obj.emplace_back(&t);
        }
        return mover;
    }
    glm::vec3 position(const segal_mov& m) const { return m.transform().position(); }
};

TEST_F(SeagullMoverTest, FliesOnlyWhileLifeCashIsAboveZero) {
    struct Case {
        bool stored;
        int health;
        bool moves;
    };
    // Zero and negative values keep the seagull still, and a missing value counts as zero. At 1,
    // half a second of flight covers 2.5 units, which is clearly off the origin.
    const Case cases[] = {{true, 1, true}, {true, 1000000, true}, {true, 0, false}, {true, -5, false}, {false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "health_Index " << (c.stored ? std::to_string(c.health) : "missing"));
        world.prefs().delete_all();
        if (c.stored) world.prefs().set_int("health_Index", c.health);
        segal_mov& mover = seagull();
        run(0.5f);
        EXPECT_EQ(mover.mov, c.moves);
        EXPECT_EQ(position(mover) != glm::vec3(0.0f), c.moves);
        world.remove(mover.object());
    }
}

TEST_F(SeagullMoverTest, FliesStraightAtFiveUnitsPerSecondOfGameTimeAndStopsOnTheTarget) {
    world.prefs().set_int("health_Index", 1);
    segal_mov& mover = seagull();  // aircraft 0: target (20, 0, 0)
    run(1.0f);
    EXPECT_NEAR(position(mover).x, 5.0f, 1e-3f);
    EXPECT_NEAR(position(mover).z, 0.0f, 1e-6f);

    // One second of frames is now half a second of game time, so the seagull adds 2.5 units: 5 +
    // 2.5 = 7.5.
    world.set_time_scale(0.5f);
    run(1.0f);
    EXPECT_NEAR(position(mover).x, 7.5f, 1e-3f);

    world.set_time_scale(1.0f);
    run(3.0f);  // 15 units asked, 12.5 left
    // Compared exactly, because the last step has to end on the target itself and not overshoot it
    // or stop just short.
    EXPECT_EQ(position(mover), glm::vec3(20.0f, 0.0f, 0.0f));
}

TEST_F(SeagullMoverTest, TargetIsTheEntryOfTheChosenAircraft) {
    world.prefs().set_int("health_Index", 1);
    struct Case {
        int aircraft;
        int entries;
        int expected;  // −1: no target
    };
    // A number outside the list, such as 7 of 7, -1, or 5 of 3, leaves the seagull without a
    // target.
    const Case cases[] = {{0, 7, 0}, {3, 7, 3}, {6, 7, 6}, {7, 7, -1}, {-1, 7, -1}, {5, 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "aircraft " << c.aircraft << " of " << c.entries << " targets");
        Store_Manager::plane_number = c.aircraft;
        segal_mov& mover = seagull();
        // Shortened after the component was added but before its first frame. For aircraft 5 with
        // 3 entries the target still comes out empty, so it is not picked any earlier than that
        // frame.
        mover.target_obj.resize(static_cast<std::size_t>(c.entries));
        world.step(kFrame);
        if (c.expected < 0) {
            EXPECT_FALSE(mover.target);
            // Life cash is above zero here, so the missing target alone keeps the seagull at the
            // origin.
            run(0.5f);
            EXPECT_EQ(position(mover), glm::vec3(0.0f));
        } else {
            EXPECT_EQ(mover.target, mover.target_obj[static_cast<std::size_t>(c.expected)]);
        }
        world.remove(mover.object());
    }
}

/// A seagull level: the level controller, the main camera, the flight
/// interface and joystick, and the sequence object (hidden until the
/// controller shows it) holding the seagull, which carries the sequence camera.
/// The strike zone rides on the aircraft.
class SeagullSequenceTest : public RouteFixture {
protected:
    // Hides the flight interface, joystick, smoke and sequence before the first frame, so that a
    // later check finding one active proves the controller or the strike zone switched it on. The
    // controller and the zone refer to the same interface, joystick and main camera: the first
    // takes the camera away, the second gives it back.
    void SetUp() override {
        RouteFixture::SetUp();
        av::SceneObject& camera_object = world.create_object("MainCamera");
        main_camera = &camera_object.add_component<av::Camera>();
        follow = &camera_object.add_component<SmoothFollow>();
        game_play.set_active(false);
        joystick.set_active(false);
        smoke.set_active(false);
        sequence.set_active(false);
        seagull.set_tag("segull");

        auto& level = world.create_object("GameManager").add_component<Game_Manager>();
        level.isSegull_level = true;
        level.current_Level = 2;
        level.segull.reset(&sequence);
        level.main_Camera.reset(main_camera);
        level.gamePlay.reset(&game_play);
        level.joyStick.reset(&joystick);

        ring = &world.create_object("StrikeZone", &aircraft).add_component<triggerEnterRing>();
        ring->activate_SmokeTrail.reset(&smoke);
        ring->segull_obj.reset(&sequence_camera);
        ring->main_camera.reset(main_camera);
        ring->game_play.reset(&game_play);
        ring->joystick.reset(&joystick);
    }

    // The order of these members matters: an object passed as a parent has to be created before
    // its child, so the aircraft precedes the smoke, and the sequence precedes the seagull and its
    // camera.
    av::SceneObject& aircraft = world.create_object("Aircraft");
    av::SceneObject& game_play = world.create_object("GamePlay");
    av::SceneObject& joystick = world.create_object("JoyStick");
    av::SceneObject& smoke = world.create_object("SmokeTrail", &aircraft);
    av::SceneObject& sequence = world.create_object("SegullSequence");
    av::SceneObject& seagull = world.create_object("Seagull", &sequence);
    av::SceneObject& sequence_camera = world.create_object("SegullCamera", &seagull);
    av::Camera* main_camera = nullptr;
    SmoothFollow* follow = nullptr;
    triggerEnterRing* ring = nullptr;
};

TEST_F(SeagullSequenceTest, SlowMotionThenStrikeThenTimeScaleOneAfterHalfASecondOfGameTime) {
    run(2.05f);
    EXPECT_TRUE(sequence.active_in_hierarchy());
    EXPECT_FALSE(main_camera->enabled());
    EXPECT_FALSE(follow->enabled());
    // Ends at 4.55 s, just past the controller's slow-down at 4.5 s.
    run(2.5f);
    ASSERT_FLOAT_EQ(world.time_scale(), 0.5f);

    // The strike removes the seagull, and later the sequence camera and the zone too, so their
    // survival is checked through Refs, which turn false on removal.
    av::Ref<av::SceneObject> bird(&seagull);
    av::Ref<av::SceneObject> bird_camera(&sequence_camera);
    av::Ref<av::SceneObject> zone(&ring->object());
    ring->on_trigger_enter(seagull);
    EXPECT_TRUE(HeliController::isPlane_hitted);
    EXPECT_TRUE(smoke.active_in_hierarchy());
    world.step(kFrame);
    EXPECT_FALSE(bird);
    // The camera is a child of the seagull and would be removed with it if it were still attached.
    // The assertion also guards the dereference below.
    ASSERT_TRUE(bird_camera) << "detached before the seagull went";
    EXPECT_EQ(bird_camera->parent(), nullptr);

    run(0.95f - kFrame);  // 0.475 s of game time after the strike
    EXPECT_FLOAT_EQ(world.time_scale(), 0.5f);
    EXPECT_FALSE(game_play.active_self());
    EXPECT_FALSE(joystick.active_self());
    // Now 1.05 s of frames after the strike. The first 1.0 s at scale 0.5 makes the 0.5 s of game
    // time after which the scale returns to 1; the remaining 0.05 s already counts in full, giving
    // about 0.55 s.
    run(0.1f);
    EXPECT_FLOAT_EQ(world.time_scale(), 1.0f);
    EXPECT_TRUE(game_play.active_self());
    EXPECT_TRUE(joystick.active_self());
    // Control returns before the view does: the sequence camera stays in use for a while after the
    // joystick appears.
    EXPECT_FALSE(main_camera->enabled());

    run(0.2f);  // 0.75 s of game time after the strike
    EXPECT_FALSE(main_camera->enabled());
    EXPECT_TRUE(zone);
    run(0.1f);
    EXPECT_TRUE(main_camera->enabled());
    EXPECT_TRUE(follow->enabled());
    // From here on sequence_camera and ring refer to removed objects and must not be used.
    EXPECT_FALSE(bird_camera);
    EXPECT_FALSE(zone);
    EXPECT_FLOAT_EQ(world.time_scale(), 1.0f);
}

TEST_F(SeagullSequenceTest, AStrikeBeforeTheSlowDownLeavesTheTimeScaleAtOne) {
    run(3.0f);
    ring->on_trigger_enter(seagull);
    // The strike's own return to scale 1 is due at about 3.5 s, before the slow-down at 4.5 s, so
    // it could not undo one made then. The final scale of 1 therefore shows that the earlier
    // strike keeps the slow-down from lasting.
    run(3.0f);  // past the controller's slow-down at 4.5 s
    EXPECT_FLOAT_EQ(world.time_scale(), 1.0f);
    EXPECT_TRUE(game_play.active_self());
}

TEST_F(SeagullSequenceTest, OnlyTheFirstSeagullStrikes) {
    run(4.55f);
    av::SceneObject& aircraft_part = world.create_object("Wing");
    aircraft_part.set_tag("Player");
    // An object with another tag must not use up the single strike: collide_once stays true, so
    // the zone is still armed for the seagull.
    ring->on_trigger_enter(aircraft_part);
    EXPECT_TRUE(ring->collide_once);
    EXPECT_FALSE(HeliController::isPlane_hitted);

    ring->on_trigger_enter(seagull);
    // Cleared by hand so that a second strike would show by setting it again.
    HeliController::isPlane_hitted = false;  // the flight step takes the nudge
    av::SceneObject& second = world.create_object("SecondSeagull");
    second.set_tag("segull");
    av::Ref<av::SceneObject> second_bird(&second);
    ring->on_trigger_enter(second);
    world.step(kFrame);
    // The first seagull is gone one frame after its strike, so the second one still being there
    // after a frame means that it was ignored.
    EXPECT_TRUE(second_bird);
    EXPECT_FALSE(HeliController::isPlane_hitted);
}

}  // namespace
