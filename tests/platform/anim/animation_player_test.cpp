/*
 * Drives an AnimationPlayer on an object named "Panel" with fixed 0.1 s steps, then reads back
 * which clips play and at what time. A play call picks the start point from the sign of the speed
 * or from a time set beforehand, world steps move it by game time, and a finished clip comes to
 * rest at the end it ran towards. Later tests read clips from JSON, pose scene objects through
 * tracks, and save and restore the clip array with its running state. Errors come back as strings,
 * where an empty one means success, or show up as lines in the shared log.
 */
#include "app/services.h"
#include "platform/anim/animation_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace av {
namespace {

// Passes plain values through to the clip and leaves its tracks alone, so the clips made here only
// have a clock to test and move no object.
AnimationClip make_clip(std::string name, float length, float speed = 1.0f, bool loop = false) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.speed = speed;
    c.loop = loop;
    return c;
}

class AnimationPlayerTest : public ::testing::Test {
protected:
    // The order of these calls matters later: ClipsFieldRoundTripsWithItsState expects "slide" at
    // index 0 and "gear" at index 2 of the saved array. The lengths also differ on purpose of the
    // arithmetic: "gear" is long enough at 2 s to stay running through five frames, while "blink"
    // at 0.5 s wraps within seven.
    AnimationPlayerTest() : player(world.create_object("Panel").add_component<AnimationPlayer>()) {
        player.add_clip(make_clip("slide", 1.0f));
        player.add_clip(make_clip("blink", 0.5f, 1.0f, true));
        player.add_clip(make_clip("gear", 2.0f));
    }

    /// Runs frames of 0.1 s of real time.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.step(0.1f);
    }

    // Must stay above player: members are initialised in declaration order, and the constructor
    // gets the player from an object that this world creates.
    av::app::StandaloneWorld world;
    AnimationPlayer& player;
};

TEST_F(AnimationPlayerTest, ForwardClipRunsToItsEndAndStops) {
    EXPECT_FALSE(player.is_playing("slide"));
    ASSERT_TRUE(player.play("slide"));
    EXPECT_TRUE(player.is_playing("slide"));
    EXPECT_EQ(player.clip("slide").time(), 0.0f);
    run(4);
    EXPECT_NEAR(player.clip("slide").time(), 0.4f, 1e-5);
    EXPECT_NEAR(player.clip("slide").normalized_time(), 0.4f, 1e-5);
    // Ten steps of 0.1f add up to 1 s only within float rounding, so whether the clip still plays
    // is not asserted here. The eleventh step takes it clearly past the end.
    run(6);
    EXPECT_NEAR(player.clip("slide").time(), 1.0f, 1e-5);
    run(1);
    EXPECT_FALSE(player.is_playing("slide"));
    // Exact comparison is right here, because stopping stores the clip length itself and not the
    // 1.1 s that the steps add up to.
    EXPECT_EQ(player.clip("slide").time(), 1.0f);  // clamped at the end
    EXPECT_FALSE(player.is_playing());
}

// With a negative speed, a fresh play starts at the clip length: 1.0, then 0.7 after three frames.
// Eight more frames would reach −0.1, so the clip stops and its time is held at exactly 0.
TEST_F(AnimationPlayerTest, NegativeSpeedStartsAtTheEndAndRunsBackToTheStart) {
    // What a UI "play the panel clip backwards" does: speed −1, then play.
    player.clip("slide").speed = -1.0f;
    ASSERT_TRUE(player.play("slide"));
    EXPECT_EQ(player.clip("slide").time(), 1.0f);
    run(3);
    EXPECT_NEAR(player.clip("slide").time(), 0.7f, 1e-5);
    run(8);
    EXPECT_FALSE(player.is_playing("slide"));
    EXPECT_EQ(player.clip("slide").time(), 0.0f);
}

// Where a finished clip was left, here at 1.0, is not where the next play begins. The start is
// chosen again from the sign of the speed at the time of the call, so a speed change has to come
// before play.
TEST_F(AnimationPlayerTest, ReplayAfterTheEndStartsFromTheStartAgain) {
    player.play("slide");
    run(11);
    ASSERT_FALSE(player.is_playing("slide"));
    player.play("slide");
    EXPECT_EQ(player.clip("slide").time(), 0.0f);
    // Backwards after a forward run: from the end again.
    run(11);
    player.clip("slide").speed = -1.0f;
    player.play("slide");
    EXPECT_EQ(player.clip("slide").time(), 1.0f);
}

TEST_F(AnimationPlayerTest, TimeSetBeforePlayIsKept) {
    AnimationClip& gear = player.clip("gear");
    gear.speed = -1.0f;
    gear.set_time(0.5f);  // part of the way only
    player.play("gear");
    EXPECT_EQ(gear.time(), 0.5f);
    run(6);
    EXPECT_FALSE(player.is_playing("gear"));
    EXPECT_EQ(gear.time(), 0.0f);

    gear.speed = 1.0f;
    gear.set_time(1.5f);
    player.play("gear");
    run(3);
    EXPECT_NEAR(gear.time(), 1.8f, 1e-5);

    // Out-of-range times are clamped to 0 and to the clip length, so −4 reads back as 0 and 9 as
    // 2.
    gear.set_time(-4.0f);
    EXPECT_EQ(gear.time(), 0.0f);
    gear.set_time(9.0f);
    EXPECT_EQ(gear.time(), 2.0f);
}

TEST_F(AnimationPlayerTest, AnExplicitTimeIsForgottenWhenTheClipStops) {
    AnimationClip& slide = player.clip("slide");
    player.play("slide");
    slide.set_time(0.9f);  // moves the running clip; not a start point for a later play
    // 0.9 plus two frames is 1.1, past the 1 s end, so the clip has stopped by itself before it is
    // played again.
    run(2);
    ASSERT_FALSE(player.is_playing("slide"));
    player.play("slide");
    EXPECT_EQ(slide.time(), 0.0f);
}

// A second play on a running clip keeps its time at 0.3. If it restarted the clip, a caller that
// repeats the call on each frame would hold it at its start.
TEST_F(AnimationPlayerTest, PlayingAgainWhilePlayingGoesOn) {
    player.play("blink");
    run(3);
    player.play("blink");  // a repeating tutorial call must not freeze the clip
    EXPECT_NEAR(player.clip("blink").time(), 0.3f, 1e-5);
    EXPECT_TRUE(player.is_playing("blink"));
}

TEST_F(AnimationPlayerTest, LoopingClipWrapsBothWays) {
    player.play("blink");
    run(7);  // 0.7 s into a 0.5 s loop
    EXPECT_TRUE(player.is_playing("blink"));
    EXPECT_NEAR(player.clip("blink").time(), 0.2f, 1e-5);

    // The stop makes the next play a fresh start. While the clip still ran, play would leave it at
    // 0.2 and not move it to the end at 0.5.
    player.stop("blink");
    player.clip("blink").speed = -1.0f;
    player.play("blink");
    EXPECT_EQ(player.clip("blink").time(), 0.5f);
    run(7);
    EXPECT_TRUE(player.is_playing("blink"));
    EXPECT_NEAR(player.clip("blink").time(), 0.3f, 1e-5);
}

// Clip time advances by real step × time scale × clip speed. Five frames at scale 0.5 and speed
// 0.5 give 0.5 × 0.5 × 0.5 = 0.125. With a factor of zero the time stands still but the clip still
// counts as playing.
TEST_F(AnimationPlayerTest, ClipsFollowGameTime) {
    struct Case {
        const char* name;
        float time_scale;
        float speed;
        float after_five_frames;
    };
    const std::vector<Case> cases = {
        {"scale 1", 1.0f, 1.0f, 0.5f},
        {"scale 0.5", 0.5f, 1.0f, 0.25f},
        {"scale 0 (paused)", 0.0f, 1.0f, 0.0f},
        {"scale 0.5, speed 2", 0.5f, 2.0f, 0.5f},
        {"scale 0.5, speed 0.5", 0.5f, 0.5f, 0.125f},
        {"speed 0 holds", 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the clip left running by the previous case would simply go on, and its time
        // would include that case's progress.
        player.stop_all();
        player.clip("gear").speed = c.speed;
        world.set_time_scale(c.time_scale);
        player.play("gear");
        run(5);
        EXPECT_NEAR(player.clip("gear").time(), c.after_five_frames, 1e-5);
        EXPECT_TRUE(player.is_playing("gear"));
    }
    // Backwards under a time scale: the clip starts at 2.0 and loses 5 × 0.1 × 0.5 = 0.25.
    world.set_time_scale(0.5f);
    player.clip("gear").speed = -1.0f;
    player.stop_all();
    player.play("gear");
    run(5);
    EXPECT_NEAR(player.clip("gear").time(), 1.75f, 1e-5);
}

// Deactivating the object freezes a clip without ending it. The five inactive frames add nothing,
// and after reactivation the clip goes on from 0.2 to 0.3 without a new play call.
TEST_F(AnimationPlayerTest, InactiveObjectHoldsItsClips) {
    player.play("slide");
    run(2);
    player.object().set_active(false);
    run(5);
    EXPECT_NEAR(player.clip("slide").time(), 0.2f, 1e-5);
    player.object().set_active(true);
    run(1);
    EXPECT_NEAR(player.clip("slide").time(), 0.3f, 1e-5);
}

TEST_F(AnimationPlayerTest, PlayExclusiveStopsTheOthers) {
    player.play("slide");
    player.play("blink");
    ASSERT_TRUE(player.is_playing("slide"));
    ASSERT_TRUE(player.is_playing("blink"));
    // The call reports success and stops both running clips, the looping one included, which would
    // not end by itself.
    ASSERT_TRUE(player.play_exclusive("gear"));
    EXPECT_TRUE(player.is_playing("gear"));
    EXPECT_FALSE(player.is_playing("slide"));
    EXPECT_FALSE(player.is_playing("blink"));

    // Plain play leaves the others alone.
    player.play("slide");
    EXPECT_TRUE(player.is_playing("gear"));
    EXPECT_TRUE(player.is_playing("slide"));

    // An unknown clip stops nothing.
    EXPECT_FALSE(player.play_exclusive("nope"));
    EXPECT_TRUE(player.is_playing("gear"));
    EXPECT_TRUE(player.is_playing("slide"));

    // Stopping one clip leaves "slide" running, so the query without a name, which asks whether
    // anything plays, stays true until stop_all.
    player.stop("gear");
    EXPECT_FALSE(player.is_playing("gear"));
    EXPECT_TRUE(player.is_playing());
    player.stop_all();
    EXPECT_FALSE(player.is_playing());
}

TEST_F(AnimationPlayerTest, MissingClipsAreReportedNotFatal) {
    // The log is shared by the whole process. Remembering its length limits the searches below to
    // lines written by this test.
    const std::size_t from = log().lines().size();
    EXPECT_FALSE(player.has_clip("wings"));
    EXPECT_EQ(player.find_clip("wings"), nullptr);
    EXPECT_FALSE(player.play("wings"));
    EXPECT_TRUE(log().contains("ANIM: [Panel] cannot play \"wings\"", from));
    // Looking up an unknown name through clip() still yields a clip that can be written to, but
    // the write does not add it to the player. Callers who need to know whether a clip exists use
    // has_clip or the null result of find_clip.
    player.clip("wings").speed = 5.0f;  // a scratch clip: harmless
    EXPECT_TRUE(log().contains("ANIM: [Panel] no clip \"wings\"", from));
    EXPECT_FALSE(player.has_clip("wings"));
    EXPECT_FALSE(player.is_playing("wings"));
    player.stop("wings");
}

// Calls methods through the class description, with the arguments as a JSON array. An empty result
// string means that the call went through, and the effects are then checked with the ordinary C++
// queries.
TEST_F(AnimationPlayerTest, OperationsByName) {
    const ClassInfo& info = player.class_info();
    ASSERT_EQ(info.name, "AnimationPlayer");
    ASSERT_NE(info.find_method("play_exclusive"), nullptr);
    player.play("slide");
    EXPECT_EQ(info.find_method("play_exclusive")->call(player, nlohmann::json::array({"gear"})), "");
    EXPECT_TRUE(player.is_playing("gear"));
    EXPECT_FALSE(player.is_playing("slide"));
    EXPECT_EQ(info.find_method("stop_all")->call(player, nlohmann::json::array()), "");
    EXPECT_FALSE(player.is_playing());
}

TEST(AnimationClipCodecTest, ReadsDeclaredClipsAndRejectsBadOnes) {
    const RefResolver none;
    AnimationClip c;
    // Only the name and length are given, so the speed of 1 and the missing loop come from the
    // defaults. The whole number 2 is accepted for a float.
    ASSERT_EQ(FieldCodec<AnimationClip>::from_json({{"name", "gear"}, {"length", 2}}, c, none), "");
    EXPECT_EQ(c.name, "gear");
    EXPECT_EQ(c.length, 2.0f);
    EXPECT_EQ(c.speed, 1.0f);
    EXPECT_FALSE(c.loop);
    ASSERT_EQ(FieldCodec<AnimationClip>::from_json(
                  {{"name", "blink"}, {"length", 0.5}, {"speed", -2}, {"loop", true}}, c, none),
              "");
    EXPECT_EQ(c.speed, -2.0f);
    EXPECT_TRUE(c.loop);

    // Pairs a bad input with a piece of the error text. Matching only a part leaves the rest of
    // the wording free to change.
    struct Bad {
        nlohmann::json j;
        const char* message_part;
    };
    // Covers a wrong top-level kind, missing members, wrong value types, a negative length,
    // misspelt members and incomplete tracks. A negative length is refused although a negative
    // speed is valid, since the sign of the speed gives the direction.
    const std::vector<Bad> bad = {
        {"gear", "expected a clip"},
        {{{"length", 1}}, "missing \"name\""},
        {{{"name", ""}, {"length", 1}}, "\"name\""},
        {{{"name", 3}, {"length", 1}}, "\"name\""},
        {{{"name", "gear"}}, "missing \"length\""},
        {{{"name", "gear"}, {"length", "long"}}, "clip \"gear\": \"length\": expected a number"},
        {{{"name", "gear"}, {"length", -1}}, "0 or more"},
        {{{"name", "gear"}, {"length", 1}, {"speed", true}}, "\"speed\": expected a number"},
        {{{"name", "gear"}, {"length", 1}, {"loop", 1}}, "\"loop\": expected a boolean"},
        {{{"name", "gear"}, {"length", 1}, {"lenght", 1}}, "unknown member \"lenght\""},
        {{{"name", "gear"}, {"length", 1}, {"tracks", {{{"euler", {{0, 0, 0}, {0, 90, 0}}}}}}}, "\"tracks\"[0]: \"object\""},
        {{{"name", "gear"}, {"length", 1}, {"tracks", {{{"object", "Wheel"}}}}}, "moves nothing"},
        {{{"name", "gear"}, {"length", 1}, {"tracks", {{{"object", "Wheel"}, {"euler", {{0, 0, 0}}}}}}},
         "\"euler\": expected [start, end]"},
        {{{"name", "gear"}, {"length", 1}, {"tracks", {{{"object", "Wheel"}, {"scale", {{0, 0, 0}, {1, 1, 1}}}}}}},
         "unknown member \"scale\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.j.dump());
        // Starts from a recognisable clip, so that a reader which writes members before it has
        // checked the whole input would show up as a changed name.
        AnimationClip out = make_clip("kept", 3.0f);
        const std::string e = FieldCodec<AnimationClip>::from_json(b.j, out, none);
        EXPECT_NE(e.find(b.message_part), std::string::npos) << e;
        EXPECT_EQ(out.name, "kept");  // untouched
    }
}

// A track names an object and gives start and end values for its position or rotation. The second
// track names an object that does not exist; this is logged while the first track goes on working.
TEST(AnimationTrackTest, TracksPoseTheirObjectsWhileTheClipPlaysAndLeaveThemWhereItStopped) {
    av::app::StandaloneWorld world;
    SceneObject& body = world.create_object("Body");
    SceneObject& wheel = world.create_object("Wheel");
    wheel.set_parent(&body, false);
    auto& player = body.add_component<AnimationPlayer>();
    const RefResolver none;
    AnimationClip raise;
    ASSERT_EQ(FieldCodec<AnimationClip>::from_json(
                  {{"name", "raise"}, {"length", 1}, {"tracks", {{{"object", "Wheel"},
                                                                  {"position", {{0, -1, 0}, {0, 0, 0}}},
                                                                  {"euler", {{0, 0, 0}, {0, 0, 90}}}},
                                                                 {{"object", "Missing"}, {"euler", {{0, 0, 0}, {9, 9, 9}}}}}}},
                  raise, none),
              "");
    player.add_clip(raise);
    wheel.transform().set_local_position({5, 5, 5});
    world.step(0.1f);
    EXPECT_EQ(wheel.transform().local_position(), glm::vec3(5, 5, 5));  // not playing: untouched

    player.play("raise");
    world.step(0.5f);
    EXPECT_NEAR(wheel.transform().local_position().y, -0.5f, 1e-5);  // eased: halfway at half time
    // Brings the clip to 1.1 s. The last pose has to be written on the frame that stops it, or the
    // wheel would stay slightly short of its end position and its 90 degrees.
    for (int i = 0; i < 6; ++i) world.step(0.1f);
    EXPECT_FALSE(player.is_playing("raise"));
    EXPECT_NEAR(wheel.transform().local_position().y, 0.0f, 1e-5);  // the end pose, reached as it stopped
    EXPECT_NEAR(wheel.transform().local_euler().z, 90.0f, 1e-3);

    // Backwards runs the same poses the other way.
    player.clip("raise").speed = -4.0f;
    player.play("raise");
    world.step(0.1f);
    EXPECT_GT(wheel.transform().local_position().y, -0.5f);
    EXPECT_LT(wheel.transform().local_position().y, 0.0f);
    world.step(0.5f);
    EXPECT_NEAR(wheel.transform().local_position().y, -1.0f, 1e-5);
    EXPECT_TRUE(log().contains("no object \"Missing\""));

    // The tracks round-trip through the clips field.
    const nlohmann::json j = player.class_info().find_field("clips")->get(&player);
    EXPECT_EQ(j[0]["tracks"][0]["position"], nlohmann::json({{0, -1, 0}, {0, 0, 0}}));
}

// The saved array carries playing and time beside the declared members. Writing it back after
// editing one clip must therefore leave another running: "gear" is still at 0.5 and moves on to
// 0.6 with the next frame.
TEST_F(AnimationPlayerTest, ClipsFieldRoundTripsWithItsState) {
    player.play("gear");
    run(5);
    const FieldInfo* clips = player.class_info().find_field("clips");
    ASSERT_NE(clips, nullptr);
    nlohmann::json j = clips->get(&player);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[2]["name"], "gear");
    EXPECT_EQ(j[2]["playing"], true);
    EXPECT_NEAR(j[2]["time"].get<float>(), 0.5f, 1e-5);

    // A scenario's set of one element writes the whole array back.
    j[0]["speed"] = -1;
    ASSERT_EQ(clips->set(&player, j, {}), "");
    EXPECT_EQ(player.clip("slide").speed, -1.0f);
    EXPECT_TRUE(player.is_playing("gear"));
    EXPECT_NEAR(player.clip("gear").time(), 0.5f, 1e-5);
    run(1);
    EXPECT_NEAR(player.clip("gear").time(), 0.6f, 1e-5);
}

}  // namespace
}  // namespace av
