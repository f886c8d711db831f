// The on-screen stick: set-up from the screen size, latching and following a
// finger, the published position with its dead zone and shaping, and the
// class-wide state shared by every joystick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/services.h"
#include "game/aircraft/Aircraft_Handle.h"
#include "platform/core/world.h"
#include "platform/scenes/content.h"
#include "tests/platform/prefs/temp_dir.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using av::TouchPhase;

// On a 1280 × 720 screen the handle rests at (998.4, 79.2), 192 pixels square;
// it travels 96 pixels each way, and a finger at its centre holds it at rest.
constexpr glm::vec2 kRestCentre{1094.4f, 175.2f};
// Half of the handle's 192 pixels, so the centre is the corner plus 96 both ways: 998.4 + 96 =
// 1094.4 and 79.2 + 96 = 175.2. A finger at x = 1190.4 holds the handle at its right limit, output
// 1.
constexpr float kTravel = 96.0f;

/// Points the content directory elsewhere for one test.
class ContentDirForTest {
public:
    // The current directory is saved in the initialiser, before the body changes it; the
    // destructor puts it back even when a failed ASSERT leaves the test early.
    explicit ContentDirForTest(const std::filesystem::path& dir) : previous_(av::content_dir()) {
        av::set_content_dir(dir);
    }
    // A copy would restore the directory when it is destroyed, while the original is still meant
    // to be in force.
    ContentDirForTest(const ContentDirForTest&) = delete;
    ContentDirForTest& operator=(const ContentDirForTest&) = delete;
    ~ContentDirForTest() { av::set_content_dir(previous_); }

private:
    std::filesystem::path previous_;
};

class AircraftHandleTest : public ::testing::Test {
protected:
    // The position and the list of joysticks are class-wide and outlast the world, so they are
    // reset before and after each test. The screen size is set here because the handle takes its
    // place from it in its first frame.
    AircraftHandleTest() {
        av::reset_shared_state();
        world.screen() = {1280, 720};
    }
    ~AircraftHandleTest() override { av::reset_shared_state(); }

    // The graphic is added along with the joystick, which moves it and changes its opacity through
    // gui. That reference is filled in during the first frame, so a test must run frame() before
    // it reads gui or defaultRect.
    Aircraft_Handle& add_joystick(const std::string& name = "JoyStick") {
        av::SceneObject& o = world.create_object(name);
        o.add_component<av::ScreenTexture>().texture = "scene_handle";
        return o.add_component<Aircraft_Handle>();
    }

    // The touch list is replaced on each call, so a finger that stays down has to be listed again
    // in every frame. Calling without arguments means that no finger is on the screen, even if
    // none was reported as lifted.
    void frame(std::vector<av::Touch> touches = {}) {
        world.input().set_touches(std::move(touches));
        world.step(1.0f / 60.0f);
        world.input().clear_frame_events();
    }

    /// A finger at the point where the handle's output reads (x, y) before shaping.
    static glm::vec2 at_output(float x, float y) { return kRestCentre + glm::vec2(x, y) * kTravel; }

    static void expect_position(glm::vec2 expected) {
        EXPECT_NEAR(Aircraft_Handle::position.x, expected.x, 1e-4f);
        EXPECT_NEAR(Aircraft_Handle::position.y, expected.y, 1e-4f);
    }

    // The rectangles are compared exactly, because a released handle must be put back where it was
    // and not merely close to it. A lastFingerId of -1 means that no finger is latched.
    static void expect_at_rest(const Aircraft_Handle& joystick) {
        EXPECT_EQ(joystick.gui->rect, joystick.defaultRect);
        EXPECT_EQ(joystick.lastFingerId, -1);
    }

    av::app::StandaloneWorld world;
};

TEST_F(AircraftHandleTest, FirstFramePlacesTheHandleFromTheScreenWidth) {
    Aircraft_Handle& joystick = add_joystick();
    frame();

    ASSERT_TRUE(joystick.gui);
    EXPECT_FLOAT_EQ(joystick.defaultRect.x, 998.4f);
    EXPECT_FLOAT_EQ(joystick.defaultRect.y, 79.2f);
    EXPECT_FLOAT_EQ(joystick.defaultRect.width, 192.0f);
    EXPECT_FLOAT_EQ(joystick.defaultRect.height, 192.0f);  // square: sized by the width both ways
    EXPECT_EQ(joystick.gui->rect, joystick.defaultRect);
    // The offset is half the handle's size; taking it from the finger's point puts the handle's
    // centre under the finger.
    EXPECT_FLOAT_EQ(joystick.guiTouchOffset.x, kTravel);
    EXPECT_FLOAT_EQ(joystick.guiTouchOffset.y, kTravel);
    EXPECT_FLOAT_EQ(joystick.guiCenter.x, kRestCentre.x);
    EXPECT_FLOAT_EQ(joystick.guiCenter.y, kRestCentre.y);
    // The boundary limits the handle's corner, not the finger: 998.4 - 96 = 902.4 to 998.4 + 96 =
    // 1094.4 across, and 79.2 - 96 = -16.8 to 79.2 + 96 = 175.2 up. The negative value lets the
    // handle go partly off the screen.
    EXPECT_FLOAT_EQ(joystick.guiBoundary.min.x, 902.4f);
    EXPECT_FLOAT_EQ(joystick.guiBoundary.min.y, -16.8f);
    EXPECT_FLOAT_EQ(joystick.guiBoundary.max.x, 1094.4f);
    EXPECT_FLOAT_EQ(joystick.guiBoundary.max.y, 175.2f);
}

TEST_F(AircraftHandleTest, NoTouchGivesExactlyZeroAndTheHandleAtRest) {
    Aircraft_Handle& joystick = add_joystick();
    frame({{1, kRestCentre, TouchPhase::Began}});
    frame({{1, at_output(0.7f, -0.4f), TouchPhase::Moved}});
    // Without a position other than zero first, the check for zero below would prove nothing.
    ASSERT_NE(Aircraft_Handle::position, glm::vec2(0.0f));

    frame();  // the finger vanished without an Ended phase
    // Zero is compared exactly: a resting stick must not leave a small remainder that would steer.
    EXPECT_EQ(Aircraft_Handle::position, glm::vec2(0.0f));
    expect_at_rest(joystick);
}

TEST_F(AircraftHandleTest, DraggedFingerPinsTheHandleAtTheEdgeUntilItLifts) {
    Aircraft_Handle& joystick = add_joystick();
    // The finger lands 10 pixels right of the centre. The handle moves under it in the same frame,
    // so the output is 10 / 96, about 0.104, and not zero.
    frame({{4, kRestCentre + glm::vec2(10.0f, 0.0f), TouchPhase::Began}});
    EXPECT_EQ(joystick.lastFingerId, 4);
    expect_position({10.0f / kTravel, 0.0f});

    // Far outside the square, both ways: pinned, output ±1, still latched.
    frame({{4, {5000.0f, 5000.0f}, TouchPhase::Moved}});
    // The finger asks for a corner at 5000 - 96 = 4904, which is held at 1094.4. The output is
    // then (1094.4 - 998.4) / 96 = 1.
    EXPECT_FLOAT_EQ(joystick.gui->rect.x, joystick.guiBoundary.max.x);
    EXPECT_FLOAT_EQ(joystick.gui->rect.y, joystick.guiBoundary.max.y);
    EXPECT_EQ(joystick.gui->rect.width, joystick.defaultRect.width);
    expect_position({1.0f, 1.0f});
    frame({{4, {-5000.0f, -5000.0f}, TouchPhase::Moved}});
    expect_position({-1.0f, -1.0f});
    // A finger that stops moving must go on steering, so the output stays at the limit.
    frame({{4, {-5000.0f, -5000.0f}, TouchPhase::Stationary}});
    expect_position({-1.0f, -1.0f});
    EXPECT_EQ(joystick.lastFingerId, 4);

    // A cancelled touch has to free the handle just as a lifted one does, or the stick would stay
    // deflected with no finger on it.
    for (TouchPhase lift : {TouchPhase::Ended, TouchPhase::Canceled}) {
        SCOPED_TRACE(lift == TouchPhase::Ended ? "ended" : "canceled");
        frame({{4, kRestCentre, TouchPhase::Began}});
        // The height is that of the resting centre, so the vertical output stays 0 while the
        // horizontal one is pinned.
        frame({{4, {5000.0f, kRestCentre.y}, TouchPhase::Moved}});
        expect_position({1.0f, 0.0f});
        frame({{4, {5000.0f, kRestCentre.y}, lift}});
        expect_position({0.0f, 0.0f});
        expect_at_rest(joystick);
    }
}

TEST_F(AircraftHandleTest, OnlyATouchOnTheHandleLatches) {
    Aircraft_Handle& joystick = add_joystick();
    frame({{1, {100.0f, 100.0f}, TouchPhase::Began}});
    EXPECT_EQ(joystick.lastFingerId, -1);
    expect_position({0.0f, 0.0f});

    // Sliding onto the handle latches as well as beginning on it.
    frame({{1, kRestCentre, TouchPhase::Moved}});
    EXPECT_EQ(joystick.lastFingerId, 1);

    // A second finger outside the handle, listed before or after, does not move it.
    frame({{1, at_output(0.5f, 0.25f), TouchPhase::Moved}});
    // The finger stands 48 pixels right of and 24 above the resting centre, which gives 0.5 and
    // 0.25. The rectangle is kept to show that the other finger does not shift it at all.
    const av::ScreenRectangle held = joystick.gui->rect;
    // The two frames list the fingers in opposite orders, so a joystick that simply took the first
    // or the last touch would fail one of them.
    frame({{2, {100.0f, 100.0f}, TouchPhase::Began}, {1, at_output(0.5f, 0.25f), TouchPhase::Stationary}});
    frame({{1, at_output(0.5f, 0.25f), TouchPhase::Stationary}, {2, {150.0f, 600.0f}, TouchPhase::Moved}});
    EXPECT_EQ(joystick.gui->rect, held);
    EXPECT_EQ(joystick.lastFingerId, 1);
    expect_position({0.5f, 0.25f});

    // Lifting the other finger does not free this one.
    frame({{1, at_output(0.5f, 0.25f), TouchPhase::Stationary}, {2, {150.0f, 600.0f}, TouchPhase::Ended}});
    EXPECT_EQ(joystick.lastFingerId, 1);
}

TEST_F(AircraftHandleTest, AFingerSteersOneJoystickAtATime) {
    Aircraft_Handle& first = add_joystick("JoyStickA");
    Aircraft_Handle& second = add_joystick("JoyStickB");
    // The joysticks are gathered in the first frame, and a joystick can free another only through
    // that list.
    frame();
    EXPECT_EQ(Aircraft_Handle::joysticks.size(), 2u);
    EXPECT_TRUE(Aircraft_Handle::enumeratedJoysticks);

    // Both handles rest in the same place: the first latches the finger, then the
    // second takes it over and frees the first.
    frame({{7, kRestCentre, TouchPhase::Began}});
    EXPECT_EQ(first.lastFingerId, -1);
    EXPECT_EQ(second.lastFingerId, 7);

    frame({{7, {5000.0f, kRestCentre.y}, TouchPhase::Moved}});
    expect_at_rest(first);
    EXPECT_FLOAT_EQ(second.gui->rect.x, second.guiBoundary.max.x);
    // Both joysticks publish to the same class-wide position, and the steered one must be what is
    // read after the frame, not the zero of the one at rest.
    expect_position({1.0f, 0.0f});
}

TEST_F(AircraftHandleTest, JoysticksOfARemovedSceneReadAsEmpty) {
    Aircraft_Handle& kept = add_joystick("Kept");
    Aircraft_Handle& gone = add_joystick("Gone");
    frame({{3, kRestCentre, TouchPhase::Began}});
    ASSERT_EQ(gone.lastFingerId, 3);

    world.remove(gone.object());
    frame({{3, kRestCentre, TouchPhase::Stationary}});
    // The list is not shortened when a joystick is removed: the entry stays in place and reads as
    // empty. Code that walks the list has to test each entry before using it. The size is asserted
    // first because the next line reads entry 1.
    ASSERT_EQ(Aircraft_Handle::joysticks.size(), 2u);
    EXPECT_FALSE(Aircraft_Handle::joysticks[1]);

    // Latching walks the list, past the entry that is gone.
    frame({{5, kRestCentre, TouchPhase::Began}});
    EXPECT_EQ(kept.lastFingerId, 5);
}

TEST_F(AircraftHandleTest, HiddenJoystickKeepsTheLastPosition) {
    Aircraft_Handle& joystick = add_joystick();
    frame({{1, kRestCentre, TouchPhase::Began}});
    frame({{1, {5000.0f, 5000.0f}, TouchPhase::Moved}});
    // A hidden joystick is not updated, so nothing overwrites the class-wide position. Code that
    // reads the position goes on getting the last deflection until the joystick is active again.
    joystick.object().set_active(false);
    frame();
    expect_position({1.0f, 1.0f});

    joystick.object().set_active(true);
    // No finger is down in this frame, so the joystick comes back at rest and publishes zero.
    frame();
    expect_position({0.0f, 0.0f});
}

TEST_F(AircraftHandleTest, DeadZoneAndShapingOfOneAxis) {
    struct Case {
        const char* what;
        float zone;
        bool normalize;
        bool round;
        float axis;
        float expected;
    };
    // A value at or inside the dead zone gives 0. Past it, normalising stretches the rest to the
    // full range and keeps the sign: (0.6 - 0.2) / (1 - 0.2) = 0.5. Rounding comes after that and
    // turns sizes above 0.5 into 1, so 0.55 gives 0.4375 and then 0, while 0.65 gives 0.5625 and
    // then 1. With a dead zone of 1 the divisor would be 0, so the result has to be 0 without
    // dividing.
    const Case cases[] = {
        {"normalised past the dead zone", 0.2f, true, false, 0.6f, 0.5f},
        {"normalised keeps the sign", 0.2f, true, false, -0.6f, -0.5f},
        {"inside the dead zone", 0.2f, true, false, 0.1f, 0.0f},
        {"inside the dead zone, negative", 0.2f, true, false, -0.1f, 0.0f},
        {"on the dead zone's edge", 0.2f, true, false, 0.2f, 0.0f},
        {"not normalised keeps its value", 0.2f, false, false, 0.6f, 0.6f},
        {"not normalised, inside the dead zone", 0.2f, false, false, 0.1f, 0.0f},
        {"rounding: exactly the threshold", 0.0f, true, true, 0.5f, 0.0f},
        {"rounding: exactly minus the threshold", 0.0f, true, true, -0.5f, 0.0f},
        {"rounding: above the threshold", 0.0f, true, true, 0.51f, 1.0f},
        {"rounding: below minus the threshold", 0.0f, true, true, -0.51f, -1.0f},
        {"rounding after the dead zone", 0.2f, true, true, 0.55f, 0.0f},      // normalised 0.4375
        {"rounding after the dead zone, past it", 0.2f, true, true, 0.65f, 1.0f},  // normalised 0.5625
        {"rounding needs normalize", 0.0f, false, true, 0.3f, 0.3f},
        {"dead zone 1, full deflection", 1.0f, true, false, 1.0f, 0.0f},
        {"dead zone 1, full deflection, negative", 1.0f, true, true, -1.0f, 0.0f},
        {"dead zone above 1", 1.5f, true, false, 1.0f, 0.0f},
    };
    // The joystick belongs to no world and runs no frame; shaping one axis needs just its own
    // settings.
    Aircraft_Handle joystick;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        joystick.normalize = c.normalize;
        EXPECT_NEAR(joystick.shape_axis(c.axis, c.zone, c.round), c.expected, 1e-6f);
    }
}

TEST_F(AircraftHandleTest, EachAxisTakesItsOwnDeadZoneAndRounding) {
    Aircraft_Handle& joystick = add_joystick();
    // The two axes are set differently on purpose, so that swapping them would change the results:
    // a dead zone across only, rounding up and down only.
    joystick.deadZone = {0.2f, 0.0f};
    joystick.normalize = true;
    joystick.roundVertical = true;
    frame({{1, kRestCentre, TouchPhase::Began}});
    frame({{1, at_output(0.6f, 0.3f), TouchPhase::Moved}});
    // Across, (0.6 - 0.2) / 0.8 = 0.5 and is not rounded; up, 0.3 has no dead zone but is below
    // the rounding threshold and becomes 0.
    expect_position({0.5f, 0.0f});
    frame({{1, at_output(-0.1f, -0.7f), TouchPhase::Moved}});
    // Across, -0.1 lies inside the dead zone of 0.2; down, -0.7 is past the threshold and becomes
    // -1.
    expect_position({0.0f, -1.0f});
}

TEST_F(AircraftHandleTest, NoTravelOnAnAxisGivesZeroNotNaN) {
    Aircraft_Handle& joystick = add_joystick();
    // The travel must be set before the first frame, when the boundary is worked out. With no
    // travel the handle cannot leave its place, and dividing its offset by the travel would be 0 /
    // 0.
    joystick.maximumOffset = 0.0f;
    frame({{1, kRestCentre, TouchPhase::Began}});
    frame({{1, {5000.0f, 5000.0f}, TouchPhase::Moved}});
    EXPECT_EQ(joystick.lastFingerId, 1);
    // NaN is not equal to itself, so this exact comparison would fail on it. The finger is latched
    // all the same; it just has no effect.
    EXPECT_EQ(Aircraft_Handle::position, glm::vec2(0.0f));
    EXPECT_EQ(joystick.gui->rect, joystick.defaultRect);
}

TEST_F(AircraftHandleTest, ResetSharedStateRestoresTheInitialValues) {
    add_joystick();
    frame({{1, kRestCentre, TouchPhase::Began}});
    frame({{1, {5000.0f, 5000.0f}, TouchPhase::Moved}});
    // The list has to hold something before the reset, or the checks after it would pass without
    // proving anything.
    ASSERT_FALSE(Aircraft_Handle::joysticks.empty());

    av::reset_shared_state();
    EXPECT_EQ(Aircraft_Handle::position, glm::vec2(0.0f));
    EXPECT_TRUE(Aircraft_Handle::joysticks.empty());
    EXPECT_FALSE(Aircraft_Handle::enumeratedJoysticks);

    frame();  // gathered again by the next step
    EXPECT_EQ(Aircraft_Handle::joysticks.size(), 1u);
}

TEST_F(AircraftHandleTest, ResetShowsTheHandleImageOnlyWhenItLoaded) {
    // Declared before the guard, so that it is destroyed after it: the old content directory is
    // back in force before the temporary one goes away.
    const av::TempDir content;
    const ContentDirForTest use(content.path());
    Aircraft_Handle& without_image = add_joystick("WithoutImage");
    frame();
    EXPECT_FALSE(without_image.joy_Texture);
    // With no image to load, the graphic keeps the texture that the scene gave it.
    EXPECT_EQ(without_image.gui->texture, "scene_handle");

    // The file is written before the second joystick is created, because the image is looked for
    // during a joystick's first frame.
    std::filesystem::create_directories(content.path() / "images");
    const unsigned char grey = 128;
    // One grey pixel with one channel is enough, as the test asks only whether the image loads.
    // The writer returns 0 on failure, which would otherwise look like a fault of the joystick.
    ASSERT_NE(stbi_write_png((content.path() / "images" / "handle.png").c_str(), 1, 1, 1, &grey, 1), 0);
    Aircraft_Handle& with_image = add_joystick("WithImage");
    frame();
    ASSERT_TRUE(with_image.joy_Texture);
    // The texture is named without its folder and extension.
    EXPECT_EQ(with_image.gui->texture, "handle");
}

TEST_F(AircraftHandleTest, TouchPadChangesOpacityAndNeverMoves) {
    Aircraft_Handle& pad = add_joystick();
    // The mode, the graphic and the zone are all set before the first frame, in which the joystick
    // sets itself up from them.
    pad.touchPad = true;
    pad.object().get_component<av::ScreenTexture>()->texture.clear();  // no image: the zone stays as the scene set it
    pad.touchZone = {0.0f, 0.0f, 200.0f, 200.0f};
    frame();
    EXPECT_FLOAT_EQ(pad.gui->color.a, pad.touchPadReleased);

    frame({{2, {100.0f, 100.0f}, TouchPhase::Began}});
    EXPECT_EQ(pad.lastFingerId, 2);
    EXPECT_FLOAT_EQ(pad.gui->color.a, pad.touchPadPressed);
    // The finger is far outside the zone but stays latched. As a pad the joystick neither follows
    // it nor publishes a deflection.
    frame({{2, {5000.0f, 5000.0f}, TouchPhase::Moved}});
    EXPECT_EQ(pad.gui->rect, pad.defaultRect);
    EXPECT_EQ(Aircraft_Handle::position, glm::vec2(0.0f));
    frame({{2, {5000.0f, 5000.0f}, TouchPhase::Ended}});
    EXPECT_EQ(pad.lastFingerId, -1);
    EXPECT_FLOAT_EQ(pad.gui->color.a, pad.touchPadReleased);

    // A touch on the handle itself but outside the zone does not latch.
    frame({{3, kRestCentre, TouchPhase::Began}});
    // The resting centre has x = 1094.4, well past the zone's right edge at 200, although its
    // height of 175.2 would fit.
    EXPECT_EQ(pad.lastFingerId, -1);
}

TEST_F(AircraftHandleTest, TouchPadTakesItsZoneFromAGraphicWithAnImage) {
    Aircraft_Handle& pad = add_joystick();
    pad.touchPad = true;
    frame();
    // Here the graphic keeps its image, so the zone is taken from the handle's resting rectangle.
    // A zone set by hand lasts only when the graphic has none, as in the test before.
    EXPECT_EQ(pad.touchZone, pad.defaultRect);
}

}  // namespace
