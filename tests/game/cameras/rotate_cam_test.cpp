// The swipe camera-rotation panel: which swipe asks for which view, and the
// four availability flags that hold the panel's state between neutral,
// changing and one rotated view.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/services.h"
#include "game/cameras/rotate_cam.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace {

using av::TouchPhase;

constexpr const char* kLeft = "camera_rot_left";
constexpr const char* kUp = "camera_rot_up";
constexpr const char* kRight = "camera_rot_right";
constexpr const char* kDown = "camera_rot_down";

/// left, right, up, down
using Flags = std::array<bool, 4>;

// The fixture builds a world with one camera that carries four clips and one panel that points at
// it. Tests drive the panel through touches or through its named operations, then read two things
// back: the four flags and the set of running clips.
class RotateCamTest : public ::testing::Test {
protected:
    RotateCamTest() {
        // Reset here and again in the destructor, so that process-wide state set by one test does
        // not reach the next.
        av::reset_shared_state();
        av::SceneObject& camera = world.create_object("Camera");
        clips = &camera.add_component<av::AnimationPlayer>();
        for (const char* name : {kLeft, kUp, kRight, kDown}) {
            av::AnimationClip clip;
            clip.name = name;
            // Two seconds is shorter than the 2.51 s that a change from neutral takes. A clip has
            // therefore ended by the time the flags settle, which the checks for an empty
            // playing() rely on.
            clip.length = 2.0f;
            clips->add_clip(clip);
        }
        panel = &world.create_object("Panel").add_component<rotate_cam>();
        panel->camera_obj = &camera;
        // One frame runs with camera_obj already set, so the panel's first step happens before a
        // test sends it anything.
        frame();
    }
    ~RotateCamTest() override { av::reset_shared_state(); }

    // The whole duration is one step of the world, not a series of 60 Hz frames. The touches
    // replace those of the frame before, and clearing the events after the step keeps a phase such
    // as Began from being seen twice.
    void frame(std::vector<av::Touch> touches = {}, float seconds = 1.0f / 60.0f) {
        world.input().set_touches(std::move(touches));
        world.step(seconds);
        world.input().clear_frame_events();
    }

    void wait(float seconds) { frame({}, seconds); }

    /// One finger from `from` to `to`; it lifts somewhere else, which must not count.
    void swipe(glm::vec2 from, glm::vec2 to) {
        // The positions that count are those of Began and Moved. Were the lift at (5000, 5000)
        // used, a start at (600, 300) would give a travel of (4400, 4700), which is right with a
        // large rise and asks for nothing, so the cases that expect a clip would fail.
        frame({{0, from, TouchPhase::Began}});
        frame({{0, to, TouchPhase::Moved}});
        frame({{0, {5000.0f, 5000.0f}, TouchPhase::Ended}});
    }

    // Operations are looked up by name in the panel's class information, the way a scene control
    // names them, and an empty result string means the call went through. The ASSERT leaves just
    // this helper; the calling test carries on with the failure recorded.
    void call(const char* operation, av::Json args = av::Json::array()) {
        const av::MethodInfo* m = panel->class_info().find_method(operation);
        ASSERT_NE(m, nullptr) << operation;
        EXPECT_EQ(m->call(*panel, args), "");
    }

    // The order is left, right, up, down, unlike the clips, which the fixture adds as left, up,
    // right, down.
    Flags flags() const { return {panel->left, panel->right, panel->up, panel->down}; }

    // Tests compare the whole list, so expecting one name also proves that no other clip is
    // running.
    std::vector<std::string> playing() const {
        std::vector<std::string> out;
        for (const av::AnimationClip& c : clips->clips()) {
            if (c.is_playing()) out.push_back(c.name);
        }
        return out;
    }

    /// From neutral into the rotated view reached by `request`.
    void enter_view(const char* request) {
        call(request);
        // Just past the 2.51 s after which a change from neutral settles.
        wait(2.52f);
    }

    av::app::StandaloneWorld world;
    av::AnimationPlayer* clips = nullptr;
    rotate_cam* panel = nullptr;
};

// At neutral all four views can be asked for. In a rotated view the flag of that view alone is
// false, and while a change runs all four are false, which blocks further requests.
constexpr Flags kNeutral{true, true, true, true};
constexpr Flags kChanging{false, false, false, false};

// --- swipes ------------------------------------------------------------------------

struct SwipeCase {
    const char* name;
    glm::vec2 travel;     // from (600, 300), in pixels
    const char* request;  // the clip that starts; null: no request
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class RotateCamSwipe : public RotateCamTest, public ::testing::WithParamInterface<SwipeCase> {};

// The two sides have different limits. 80 px to the right is already a right swipe, while 80 px to
// the left still counts as a tap and 80.5 is a left swipe. Rise matters on the right: (100, 79.5)
// turns right and (100, 80) asks for nothing, yet (-100, 100) still turns left.
TEST_P(RotateCamSwipe, TheFingersTravelPicksTheView) {
    const SwipeCase& c = GetParam();
    const glm::vec2 from{600.0f, 300.0f};
    swipe(from, from + c.travel);
    if (c.request) {
        EXPECT_EQ(playing(), std::vector<std::string>{c.request});
        EXPECT_EQ(flags(), kChanging);
    } else {
        EXPECT_TRUE(playing().empty());
        EXPECT_EQ(flags(), kNeutral);
        // Asked without a name, this covers any delayed call. One still pending would change the
        // flags later than the checks above can see.
        EXPECT_FALSE(panel->is_invoking());
    }
}

INSTANTIATE_TEST_SUITE_P(
    RotateCam, RotateCamSwipe,
    ::testing::Values(SwipeCase{"tap", {0.0f, 0.0f}, kUp},
                      SwipeCase{"left_exactly_80", {-80.0f, 0.0f}, kUp},
                      SwipeCase{"left_80_5", {-80.5f, 0.0f}, kLeft},
                      SwipeCase{"left_100_rising_100", {-100.0f, 100.0f}, kLeft},
                      SwipeCase{"right_79_5", {79.5f, 0.0f}, kUp},
                      SwipeCase{"right_exactly_80", {80.0f, 0.0f}, kRight},
                      SwipeCase{"right_100_rising_79_5", {100.0f, 79.5f}, kRight},
                      SwipeCase{"right_100_falling_100", {100.0f, -100.0f}, kRight},
                      SwipeCase{"right_100_rising_80", {100.0f, 80.0f}, nullptr},
                      SwipeCase{"right_100_rising_100", {100.0f, 100.0f}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotateCamTest, StationaryAndCancelledTouchesChangeNothing) {
    frame({{0, {600.0f, 300.0f}, TouchPhase::Began}});
    frame({{0, {550.0f, 300.0f}, TouchPhase::Moved}});
    // Were x = 100 taken from the Stationary or the Canceled touch, the travel would be 500 px to
    // the left and the lift below would start the left clip.
    frame({{0, {100.0f, 300.0f}, TouchPhase::Stationary}});
    frame({{0, {100.0f, 300.0f}, TouchPhase::Canceled}});
    EXPECT_EQ(flags(), kNeutral);
    frame({{0, {100.0f, 300.0f}, TouchPhase::Ended}});
    EXPECT_EQ(playing(), std::vector<std::string>{kUp});  // 50 px to the left: a short swipe
}

TEST_F(RotateCamTest, AllFingersShareOneStartAndOneLastPosition) {
    frame({{1, {600.0f, 300.0f}, TouchPhase::Began}});
    // Touches are handled in list order. Finger 1 moves the last position to 400, then finger 2's
    // Began sets both start and last to 900. In the other order the travel would be 400 - 900 =
    // -500 and the lift would turn left.
    frame({{1, {400.0f, 300.0f}, TouchPhase::Moved}, {2, {900.0f, 300.0f}, TouchPhase::Began}});
    // Finger 1 swiped 200 px left, but finger 2 has reset both positions to (900, 300).
    frame({{1, {400.0f, 300.0f}, TouchPhase::Ended}, {2, {900.0f, 300.0f}, TouchPhase::Stationary}});
    // Start and last position are now equal, so finger 1's lift reads as a tap.
    EXPECT_EQ(playing(), std::vector<std::string>{kUp});
}

// --- state ---------------------------------------------------------------------------

TEST_F(RotateCamTest, TapTurnsUpAfter2_51SecondsAndASecondTapDoesNothing) {
    swipe({600.0f, 300.0f}, {600.0f, 300.0f});
    EXPECT_FLOAT_EQ(clips->clip(kUp).speed, 1.0f);
    // 2.5 s and then 2.52 s after the request bracket the 2.51 s at which the flags settle.
    wait(2.5f);
    EXPECT_EQ(flags(), kChanging);
    wait(0.02f);
    EXPECT_EQ(flags(), (Flags{true, true, false, true}));

    // The up flag is now false, so another tap asks for the view already shown. It must start no
    // clip and leave no delayed call behind.
    swipe({600.0f, 300.0f}, {600.0f, 300.0f});
    EXPECT_EQ(flags(), (Flags{true, true, false, true}));
    EXPECT_TRUE(playing().empty());
    EXPECT_FALSE(panel->is_invoking());
}

struct ViewCase {
    const char* request;
    const char* clip;
    Flags rotated;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.request; }

class RotateCamView : public RotateCamTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RotateCamView, EachRequestFromNeutralPlaysItsClipAndEntersItsOwnView) {
    const ViewCase& c = GetParam();
    // Speeds as reversed clips would have left them. A request from neutral has to set all four
    // back to 1, not just the clip it plays; otherwise a clip used later would run backwards.
    for (const char* clip : {kLeft, kUp, kRight, kDown}) clips->clip(clip).speed = -1.0f;
    call(c.request);
    EXPECT_EQ(playing(), std::vector<std::string>{c.clip});
    for (const char* clip : {kLeft, kUp, kRight, kDown}) EXPECT_FLOAT_EQ(clips->clip(clip).speed, 1.0f) << clip;
    EXPECT_EQ(flags(), kChanging);
    wait(2.52f);
    EXPECT_EQ(flags(), c.rotated);
}

INSTANTIATE_TEST_SUITE_P(RotateCam, RotateCamView,
                         ::testing::Values(ViewCase{"call_left", kLeft, {false, true, true, true}},
                                           ViewCase{"call_right", kRight, {true, false, true, true}},
                                           ViewCase{"call_up", kUp, {true, true, false, true}},
                                           ViewCase{"call_down", kDown, {true, true, true, false}}),
                         [](const auto& info) { return std::string(info.param.request); });

TEST_F(RotateCamTest, RequestsDuringAChangeFromNeutralAreIgnored) {
    call("call_left");
    wait(1.0f);
    for (const char* request : {"call_left", "call_up", "call_right", "call_down"}) call(request);
    EXPECT_EQ(playing(), std::vector<std::string>{kLeft});
    // The first request's own delayed call is still pending, so a plain is_invoking() would be
    // true here. The names single out the calls that the ignored requests would have scheduled.
    EXPECT_FALSE(panel->is_invoking("set_true_other_u"));
    EXPECT_FALSE(panel->is_invoking("set_true_other_r"));
    EXPECT_FALSE(panel->is_invoking("set_true_other_d"));
    // 1.0 + 1.52 = 2.52 s after the first request. Had the repeated call_left restarted the delay,
    // the flags would still be all false here.
    wait(1.52f);
    EXPECT_EQ(flags(), (Flags{false, true, true, true}));
}

// A change between two rotated views passes through neutral: the old clip runs backwards, the new
// one starts 2.51 s after the request, and the flags settle at 5.1 s.
TEST_F(RotateCamTest, LeftToRightRunsLeftBackThenRightForwardAndSettlesAfter5_1Seconds) {
    enter_view("call_left");
    call("call_right");
    const av::AnimationClip& left = clips->clip(kLeft);
    const av::AnimationClip& right = clips->clip(kRight);
    EXPECT_EQ(playing(), std::vector<std::string>{kLeft});
    EXPECT_FLOAT_EQ(left.speed, -1.0f);
    // Reversed playback has to begin at the clip's full length; from time 0 it would have nothing
    // left to play.
    EXPECT_FLOAT_EQ(left.time(), 2.0f);  // from its end
    EXPECT_FLOAT_EQ(right.speed, 1.0f);
    EXPECT_EQ(flags(), kChanging);

    // The reversed clip is over after 2.0 s, so 2.49 s falls in the gap before the second clip
    // starts at 2.51 s.
    wait(2.49f);
    EXPECT_TRUE(playing().empty());  // back at neutral, the right clip not begun
    wait(0.02f);
    EXPECT_EQ(playing(), std::vector<std::string>{kRight});
    EXPECT_FLOAT_EQ(right.speed, 1.0f);

    wait(0.5f);
    // The second half of the change is blocked as well, since the flags stay all false from the
    // request until the new view is reached.
    for (const char* request : {"call_left", "call_up", "call_down"}) call(request);
    EXPECT_EQ(playing(), std::vector<std::string>{kRight});
    wait(2.07f);  // 5.08 s after the request
    EXPECT_EQ(flags(), kChanging);
    // 2.49 + 0.02 + 0.5 + 2.07 + 0.03 = 5.11 s after the request, just past the 5.1 s.
    wait(0.03f);
    EXPECT_EQ(flags(), (Flags{true, false, true, true}));

    // Back to the left view: the left clip, reversed before, runs forwards again.
    call("call_left");
    EXPECT_FLOAT_EQ(right.speed, -1.0f);
    wait(2.51f);
    EXPECT_EQ(playing(), std::vector<std::string>{kLeft});
    EXPECT_FLOAT_EQ(left.speed, 1.0f);
    wait(2.6f);
    EXPECT_EQ(flags(), (Flags{false, true, true, true}));
}

TEST_F(RotateCamTest, SetFalseFreezesThePanel) {
    enter_view("call_up");
    call("set_false");
    for (const char* request : {"call_left", "call_up", "call_right", "call_down"}) call(request);
    // Longer than the longest change of 5.1 s, so a delayed call that turned the flags on again
    // would have fired by now.
    wait(6.0f);
    EXPECT_EQ(flags(), kChanging);
    EXPECT_TRUE(playing().empty());
}

TEST_F(RotateCamTest, ResetAllAnimTakesLeftRightUpDownInThatOrder) {
    for (const char* clip : {kLeft, kUp, kRight, kDown}) clips->clip(clip).speed = -1.0f;
    // Right and down are picked by the second and fourth arguments. If the arguments followed the
    // clips' order of left, up, right, down, the second would reset the up clip instead and the
    // checks would fail.
    call("resetAll_anim", av::Json::array({false, true, false, true}));
    EXPECT_FLOAT_EQ(clips->clip(kLeft).speed, -1.0f);
    EXPECT_FLOAT_EQ(clips->clip(kRight).speed, 1.0f);
    EXPECT_FLOAT_EQ(clips->clip(kUp).speed, -1.0f);
    EXPECT_FLOAT_EQ(clips->clip(kDown).speed, 1.0f);
}

TEST_F(RotateCamTest, WithoutACameraTheFlagsStillRun) {
    panel->camera_obj.reset();
    // The animation player is a reference of its own beside the camera, so both are cleared to
    // leave the panel with nothing to play on.
    panel->anim.reset();
    enter_view("call_down");
    EXPECT_EQ(flags(), (Flags{true, true, true, false}));
    call("call_up");
    // The flags keep the timing they have with a camera, because delayed calls move them and not
    // the end of a clip. 5.2 s covers the 5.1 s of a change between views.
    wait(5.2f);
    EXPECT_EQ(flags(), (Flags{true, true, false, true}));
}

}  // namespace
