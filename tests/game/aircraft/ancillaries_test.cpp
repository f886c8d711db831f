// The small components around the aircraft: propeller spinners and the crash
// stop, the delayed shadow swap, the start sound and wing pose, the cockpit
// yoke, and the movers and start component that scenes use.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "app/services.h"
#include "game/aircraft/AAA.h"
#include "game/aircraft/Aircraft_Handle.h"
#include "game/aircraft/Boing_AnimPlay.h"
#include "game/aircraft/CarStart_anim.h"
#include "game/aircraft/RotateProperller.h"
#include "game/aircraft/Rotate_propeller_new.h"
#include "game/aircraft/Translate.h"
#include "game/aircraft/Yoke.h"
#include "game/aircraft/engine_startSound.h"
#include "game/aircraft/rotate_me.h"
#include "game/aircraft/shadow_check.h"
#include "game/aircraft/staring_rotation.h"
#include "game/sound/MyAudioSettings.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

/// A clip of `length` seconds.
av::AnimationClip clip_of(std::string name, float length) {
    av::AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    return c;
}

/// Records the scene loads asked for.
class RecordingScenes : public av::SceneRequests {
public:
    // Loads by index and loads by name are kept in separate lists, so a test can tell which
    // overload was called as well as what was asked for.
    std::vector<int> indices;
    std::vector<std::string> names;

    void load(std::string_view scene_name) override { names.emplace_back(scene_name); }
    void load(int build_index) override { indices.push_back(build_index); }
    const std::string& current_name() const override { return name_; }
    int current_index() const override { return 0; }

private:
    // current_name() returns a reference, so the name has to live in a member and not in a
    // temporary.
    std::string name_ = "Boot";
};

// The tests write static state such as Aircraft_Handle::position and
// MyAudioSettings::soundEffects, which outlives a world. The reset therefore runs on both sides of
// a test: before it, against what an earlier suite left, and after it, for the next one. Both
// resets happen while the world member exists, since it is built before the constructor body and
// destroyed after the destructor body.
class AncillariesTest : public ::testing::Test {
protected:
    AncillariesTest() { av::reset_shared_state(); }
    ~AncillariesTest() override { av::reset_shared_state(); }

    // Input events are cleared after the step, so whatever was raised for one frame is seen by
    // that frame and not by the next.
    void frame(float seconds = 1.0f / 60.0f) {
        world.step(seconds);
        world.input().clear_frame_events();
    }

    /// Rotation equality up to the quaternion's sign.
    static void expect_rotation(const glm::quat& actual, const glm::quat& expected) {
        // q and -q are the same rotation, hence the absolute value. The dot product is the cosine
        // of half the angle between the two, so a tolerance of 1e-5 lets through a difference of
        // up to about half a degree.
        EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
            << "actual euler " << av::euler_from_quat(actual).x << ", " << av::euler_from_quat(actual).y << ", "
            << av::euler_from_quat(actual).z;
    }

    static glm::quat about(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

    av::app::StandaloneWorld world;
};

// --- spinners -----------------------------------------------------------------

struct SpinnerCase {
    // Also used as the suffix of the generated test's name, so it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*add)(av::SceneObject&);
    glm::vec3 axis;
    // Signed, about `axis`. With 0 the expected rotation is the identity and the axis no longer
    // matters.
    float degrees_per_frame;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const SpinnerCase& c, std::ostream* os) { *os << c.name; }

class AncillariesSpinner : public AncillariesTest, public ::testing::WithParamInterface<SpinnerCase> {};

TEST_P(AncillariesSpinner, TurnsByAFixedAnglePerFrameWhateverTheFrameTime) {
    const SpinnerCase& c = GetParam();
    av::SceneObject& o = world.create_object("Propeller");
    c.add(o);
    // The two frames differ thirtyfold in length, yet the expected turn is exactly twice the angle
    // of one frame: 24 degrees for a speed of 12. A spinner that scaled its speed by the frame
    // time would miss that.
    frame(1.0f / 60.0f);
    frame(0.5f);
    expect_rotation(o.transform().local_rotation(), about(2.0f * c.degrees_per_frame, c.axis));
}

// The speeds are set by the table except for rotate_me, whose -5 degrees a frame come from the
// component itself.
INSTANTIATE_TEST_SUITE_P(
    Ancillaries, AncillariesSpinner,
    ::testing::Values(
        SpinnerCase{"RotateProperller", [](av::SceneObject& o) { o.add_component<RotateProperller>().speed = 12.0f; },
                    {0, 0, 1}, 12.0f},
        SpinnerCase{"Rotate_propeller_new_x_before_the_others",
                    [](av::SceneObject& o) {
                        auto& p = o.add_component<Rotate_propeller_new>();
                        p.speed_Rot = 7.0f;
                        // With all three flags raised the expected turn is still 7 degrees about x
                        // alone: the flags do not add up, the first one set in the order x, y, z
                        // wins.
                        p.x = p.y = p.z = true;
                    },
                    {1, 0, 0}, 7.0f},
        SpinnerCase{"Rotate_propeller_new_y_before_z",
                    [](av::SceneObject& o) {
                        auto& p = o.add_component<Rotate_propeller_new>();
                        p.speed_Rot = 7.0f;
                        p.y = p.z = true;
                    },
                    {0, 1, 0}, 7.0f},
        SpinnerCase{"Rotate_propeller_new_z",
                    [](av::SceneObject& o) {
                        auto& p = o.add_component<Rotate_propeller_new>();
                        p.speed_Rot = -7.0f;
                        p.z = true;
                    },
                    {0, 0, 1}, -7.0f},
        SpinnerCase{"Rotate_propeller_new_no_axis",
                    [](av::SceneObject& o) { o.add_component<Rotate_propeller_new>().speed_Rot = 7.0f; }, {0, 0, 1},
                    0.0f},
        SpinnerCase{"rotate_me", [](av::SceneObject& o) { o.add_component<rotate_me>(); }, {0, 0, 1}, -5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AncillariesTest, PropellersClearALeftOverCrashThenStopOnTheFrameAfterOne) {
    world.prefs().set_int("Failed", 1);  // the crash of an earlier level
    av::SceneObject& old_style = world.create_object("Propeller");
    old_style.add_component<RotateProperller>().speed = 10.0f;
    av::SceneObject& new_style = world.create_object("Propeller2");
    auto& p = new_style.add_component<Rotate_propeller_new>();
    p.speed_Rot = 10.0f;
    p.x = true;

    // This one frame has to do both things: reset the stored flag to 0 and turn the propellers by
    // their first 10 degrees.
    frame();
    EXPECT_EQ(world.prefs().get_int("Failed"), 0);
    expect_rotation(old_style.transform().local_rotation(), about(10.0f, {0, 0, 1}));
    expect_rotation(new_style.transform().local_rotation(), about(10.0f, {1, 0, 0}));

    world.prefs().set_int("Failed", 1);  // what the crash detector writes
    // Both rotations must still read 10 degrees after these two frames. A propeller that missed
    // the flag would have reached 30.
    frame();
    frame();
    expect_rotation(old_style.transform().local_rotation(), about(10.0f, {0, 0, 1}));
    expect_rotation(new_style.transform().local_rotation(), about(10.0f, {1, 0, 0}));
}

// --- shadow swap ----------------------------------------------------------------

TEST_F(AncillariesTest, ShadowSwapShowsShadow31FirstAndShadowADelayLaterOnEveryActivation) {
    av::SceneObject& shadow = world.create_object("shadow");
    av::SceneObject& shadow31 = world.create_object("shadow31");
    // Starts hidden, so that finding it active after the attach proves the component switched it
    // on.
    shadow31.set_active(false);
    // Created detached so that the references and the delay are in place before attach() activates
    // the component. The check right after the attach runs before any frame, so the activation
    // itself must do the first half of the swap.
    av::SceneObject& owner = world.create_detached("Aircraft");
    auto& s = owner.add_component<shadow_check>();
    s.shadow = &shadow;
    s.shadow31 = &shadow31;
    s.delay = 0.5f;
    world.attach(owner);
    EXPECT_TRUE(shadow31.active_self());

    frame(0.25f);  // first frame
    EXPECT_FALSE(shadow.active_self());
    EXPECT_TRUE(shadow31.active_self());
    // 0.25 + 0.25 is exact in binary, so the elapsed time meets the 0.5 s delay without rounding.
    frame(0.25f);  // 0.5 s after the activation
    EXPECT_TRUE(shadow.active_self());
    EXPECT_FALSE(shadow31.active_self());

    // Deactivating the owner hides the shadow at once; no frame is run in between.
    owner.set_active(false);
    EXPECT_FALSE(shadow.active_self());

    // The delay counts afresh from here: after 0.25 s the shadow is still hidden, after 0.5 s it
    // is back.
    owner.set_active(true);
    EXPECT_TRUE(shadow31.active_self());
    frame(0.25f);
    EXPECT_FALSE(shadow.active_self());
    frame(0.25f);
    EXPECT_TRUE(shadow.active_self());
    EXPECT_FALSE(shadow31.active_self());
}

// --- start sound and start pose ------------------------------------------------

TEST_F(AncillariesTest, StartSoundPlaysItsClipOnlyWhileSoundEffectsAreOn) {
    for (int effects : {1, 0}) {
        SCOPED_TRACE(effects);
        // Set before the component gets its first frame, which is when the outcome is checked.
        // Both passes share one world, but each makes its own object and source.
        MyAudioSettings::soundEffects = effects;
        av::SceneObject& o = world.create_object("Engine");
        auto& source = o.add_component<av::AudioSource>();
        // Gives the source a clip of its own, so the test can see that with effects off the clip
        // is left alone as well as not played.
        source.set_clip(av::AudioClip::named("scene_clip"));
        o.add_component<engine_startSound>().engine_startsound = av::AudioClip::named("engine_start");
        frame();
        EXPECT_EQ(source.is_playing(), effects == 1);
        EXPECT_EQ(source.clip().name, effects == 1 ? "engine_start" : "scene_clip");
    }
}

TEST_F(AncillariesTest, StartPosePlaysWingsCloseAtTenfoldSpeedAndLogs) {
    av::SceneObject& o = world.create_object("Plane");
    auto& anim = o.add_component<av::AnimationPlayer>();
    anim.add_clip(clip_of("Wings_open", 10.0f));
    anim.add_clip(clip_of("Wings_close", 10.0f));
    o.add_component<CarStart_anim>();
    // Marked after the component is added, so the matching log line must come from the frame below
    // and not from earlier output.
    const std::size_t from = av::log().lines().size();

    frame(0.25f);
    EXPECT_TRUE(av::log().contains("animplay", from));
    EXPECT_TRUE(anim.is_playing("Wings_close"));
    EXPECT_FALSE(anim.is_playing("Wings_open"));
    // Comparing two times leaves out whatever the clip advanced in its first frame. At 10 s long,
    // it does not reach its end within these two frames.
    const float before = anim.clip("Wings_close").time();
    frame(0.25f);
    EXPECT_FLOAT_EQ(anim.clip("Wings_close").time() - before, 2.5f);  // 0.25 s at ten times the speed
}

TEST_F(AncillariesTest, LandingClipPlaysOncePerRaisedFlag) {
    av::SceneObject& o = world.create_object("Plane");
    auto& anim = o.add_component<av::AnimationPlayer>();
    anim.add_clip(clip_of("boing", 2.0f));
    o.add_component<Boing_AnimPlay>().landingClip = "boing";
    frame();
    EXPECT_FALSE(anim.is_playing("boing"));

    // The flag is static, so it is raised without an instance. The component lowers it when it
    // starts the clip, so one raise does not start it again on later frames.
    Boing_AnimPlay::Landing_anim_check = true;
    frame();
    EXPECT_TRUE(anim.is_playing("boing"));
    EXPECT_FALSE(Boing_AnimPlay::Landing_anim_check);
}

// --- yoke -----------------------------------------------------------------------

TEST_F(AncillariesTest, YokeEasesTowardsTheStickFromItsRestPoseAlongNormalisedAxes) {
    av::SceneObject& o = world.create_object("Yoke");
    o.transform().set_local_position({1.0f, 2.0f, 3.0f});
    o.transform().set_local_euler({0.0f, 90.0f, 0.0f});
    // Taken before Yoke is added, as the reference that the later rotations are built on.
    const glm::quat rest = o.transform().local_rotation();
    auto& yoke = o.add_component<Yoke>();
    yoke.RollAxis = {0.0f, 0.0f, 4.0f};

    // Full stick on both axes aims at a pitch of 0.3 and a roll of -30 degrees, so half the way is
    // 0.15 and -15.
    Aircraft_Handle::position = {1.0f, 1.0f};
    frame(0.5f);  // lerp factor dt = 0.5: halfway
    EXPECT_FLOAT_EQ(yoke.pitch, 0.15f);
    EXPECT_FLOAT_EQ(yoke.roll, -15.0f);
    const glm::vec3 p = o.transform().local_position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 2.15f);  // PitchAxis (0, 0.3, 0) travels as (0, 1, 0)
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    // The roll is multiplied on the right of the rest rotation, so it turns about the yoke's own z
    // axis as it stands at rest, not about its parent's.
    expect_rotation(o.transform().local_rotation(), rest * about(-15.0f, {0, 0, 1}));

    // The targets are now a roll of +30 and a pitch of 0. An unclamped factor of 2 would overshoot
    // from -15 to 75 degrees, and from 0.15 to -0.15.
    Aircraft_Handle::position = {-1.0f, 0.0f};
    frame(2.0f);  // the factor clamps at 1
    EXPECT_FLOAT_EQ(yoke.pitch, 0.0f);
    EXPECT_FLOAT_EQ(yoke.roll, 30.0f);
    expect_rotation(o.transform().local_rotation(), rest * about(30.0f, {0, 0, 1}));
}

TEST_F(AncillariesTest, YokeWithZeroAxesStaysAtRest) {
    av::SceneObject& o = world.create_object("Yoke");
    o.transform().set_local_position({1.0f, 2.0f, 3.0f});
    auto& yoke = o.add_component<Yoke>();
    // A zero vector has no direction, and dividing it by its length would give NaN. The exact
    // position check below would fail on that.
    yoke.PitchAxis = glm::vec3(0.0f);
    yoke.RollAxis = glm::vec3(0.0f);
    Aircraft_Handle::position = {1.0f, 1.0f};
    frame(0.5f);
    EXPECT_EQ(o.transform().local_position(), glm::vec3(1.0f, 2.0f, 3.0f));
    expect_rotation(o.transform().local_rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// --- movers -----------------------------------------------------------------------

TEST_F(AncillariesTest, TranslateTurnsFirstThenMovesAlongTheTurnedAxes) {
    av::SceneObject& o = world.create_object("Mover");
    auto& t = o.add_component<Translate>();
    // The 90 degrees are also per frame: the first frame makes the whole turn although it lasts
    // 0.5 s. Moving before turning would have ended at z = 2 instead of x = 2.
    t.RotationSpeedY = 90.0f;
    t.TranslationSpeedZ = 2.0f;
    frame(0.5f);
    const glm::vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);  // forward after a right turn of 90 degrees is +x
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // A second quarter turn makes the heading 180 degrees, so the same 2 units now go along -z, in
    // a frame thirty times shorter.
    frame(1.0f / 60.0f);
    EXPECT_NEAR(o.transform().position().z, -2.0f, 1e-5f);  // per frame, not per second
}

TEST_F(AncillariesTest, StaringMovementFollowsTheStickWhenCalledByName) {
    av::SceneObject& o = world.create_object("Mover");
    auto& mover = o.add_component<staring_rotation>();
    Aircraft_Handle::position = {0.5f, -1.0f};
    // No frame is run, so the whole movement comes from this call. The empty array means no
    // arguments. Stick x of 0.5 becomes -0.5 degrees about z, and stick y of -1 becomes one unit
    // along -z.
    mover.class_info().find_method("staring_movement")->call(mover, av::Json::array());
    expect_rotation(o.transform().local_rotation(), about(-0.5f, {0, 0, 1}));
    EXPECT_NEAR(o.transform().position().z, -1.0f, 1e-6f);
}

// --- start component ----------------------------------------------------------------

TEST_F(AncillariesTest, StartComponentLoadsBuildIndexOneThreeSecondsAfterItsFirstFrame) {
    RecordingScenes scenes;
    world.set_scenes(&scenes);
    world.create_object("Start").add_component<AAA>();
    frame(0.5f);  // first frame at 0.5 s
    // Brings the clock to 3.0 s. A delay counted from time zero would already have fired; counted
    // from the first frame it is due at 3.5 s.
    for (int i = 0; i < 5; ++i) frame(0.5f);
    EXPECT_TRUE(scenes.indices.empty());  // 3.0 s
    frame(0.5f);
    EXPECT_EQ(scenes.indices, std::vector<int>{1});
    // Another 5 s, long enough for a repeating 3 s timer to show itself.
    for (int i = 0; i < 10; ++i) frame(0.5f);
    EXPECT_EQ(scenes.indices, std::vector<int>{1});
    EXPECT_TRUE(scenes.names.empty());
    // The world belongs to the fixture and outlives this local recorder, so the pointer is
    // withdrawn before the recorder goes.
    world.set_scenes(nullptr);
}

TEST_F(AncillariesTest, StartComponentWithoutASceneManagerLogsTheRequest) {
    world.create_object("Start").add_component<AAA>();
    const std::size_t from = av::log().lines().size();
    // Reaches 4.0 s, one frame past the 3.5 s at which the load is due. No scene manager was set
    // on this world.
    for (int i = 0; i < 8; ++i) frame(0.5f);
    EXPECT_TRUE(av::log().contains("cannot load build index 1", from));
}

}  // namespace
