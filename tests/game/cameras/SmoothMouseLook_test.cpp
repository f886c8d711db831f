// SmoothMouseLook: the touch area, finger tracking, the swipe pan and the
// drift between the absolute bounds 282 and 308.

#include <algorithm>
#include <string>
#include <vector>

#include "game/cameras/SmoothMouseLook.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/cameras/camera_fixture.h"

namespace camera_test {
namespace {

using av::TouchPhase;

// A 1000 × 800 screen: the touch area is x 0..1000, y 176..726 (height 0.55 × the width).
class SmoothMouseLookTest : public CameraFixture {
protected:
    // The screen size is set before the component is added, because the touch area is already
    // worked out from it before any frame has run. The starting x of 295 is midway between the
    // bounds 282 and 308, which leaves 13 units of travel to each side.
    SmoothMouseLookTest() {
        world.screen() = {1000, 800};
        place("look", {295, 0, 50});
        cam = &place("cam", {295, 5, 0});
        look = &cam->add_component<SmoothMouseLook>();
        look->Look_At = world.find("look");
    }

    // Replaces the whole touch list for one frame, so a finger that is left out is no longer
    // reported. The default of 0.1 s keeps the numbers in the worked examples short.
    void frame(std::vector<av::Touch> touches, float seconds = 0.1f) {
        world.input().set_touches(std::move(touches));
        world.step(seconds);
        world.input().clear_frame_events();
    }

    // This comes out as 295 − MoveX_new, so a growing pan value moves the camera towards smaller
    // x.
    float camera_x() const { return cam->transform().position().x; }

    av::SceneObject* cam = nullptr;
    SmoothMouseLook* look = nullptr;
};

av::Touch touch(int finger, float x, float y, TouchPhase phase) { return {finger, {x, y}, phase}; }

TEST_F(SmoothMouseLookTest, TouchAreaStartsAt022OfTheHeightAndIs055OfTheWidthTall) {
    // On this 1000 × 800 screen, 0.22 × 800 gives the lower edge at 176 and 0.55 × 1000 gives the
    // height of 550, so the area ends at 726.
    EXPECT_FLOAT_EQ(look->recTpos.x, 0.0f);
    EXPECT_FLOAT_EQ(look->recTpos.y, 176.0f);
    EXPECT_FLOAT_EQ(look->recTpos.width, 1000.0f);
    EXPECT_FLOAT_EQ(look->recTpos.height, 550.0f);
    struct Case {
        float x, y;
        bool inside;
    };
    // 700 would be outside if the height were taken from the screen's height (top 616).
    for (const Case& c : {Case{500, 175.5f, false}, Case{500, 176.5f, true}, Case{500, 700, true},
                          Case{999, 725, true}, Case{500, 727, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        frame({touch(4, c.x, c.y, TouchPhase::Began)});
        EXPECT_EQ(look->isTouch, c.inside);
        // The finger id is held as a float, and −1 means that no finger is tracked.
        EXPECT_EQ(look->touchFingerId, c.inside ? 4.0f : -1.0f);
        // Ending the touch clears the tracking, so the next point starts from a clean state.
        frame({touch(4, c.x, c.y, TouchPhase::Ended)});
        EXPECT_FALSE(look->isTouch);
    }
}

TEST_F(SmoothMouseLookTest, RightwardSwipeMovesTheCameraTowardsSmallerX) {
    frame({touch(3, 100, 300, TouchPhase::Began)});
    // Touched: moveX += 0.1 × 3 × 0.1 × 10.
    EXPECT_NEAR(look->moveX, 0.3f, 1e-5f);
    EXPECT_NEAR(camera_x(), 294.7f, 1e-4f);

    frame({touch(3, 150, 300, TouchPhase::Moved)});
    // lerp(0.3, 50, 0.1 × 1.5) = 7.755, then + 0.3.
    EXPECT_FLOAT_EQ(look->scroleFactor, 0.1f);
    EXPECT_NEAR(look->moveX, 8.055f, 1e-4f);
    EXPECT_NEAR(camera_x(), 286.945f, 1e-3f);
    // The last position is stored for the next frame's difference: 150 − 100 gave the 50 used
    // above, and the coming move to 0 gives −150.
    EXPECT_EQ(look->lastTouch, glm::vec2(150, 300));
    // Still looking at the fixed point.
    const glm::vec3 to_point = glm::normalize(glm::vec3(295, 0, 50) - cam->transform().position());
    expect_near(cam->transform().forward(), to_point, 1e-4f);

    // A hard leftward swipe: lerp(8.055, −150, 0.15) − 0.3 is clamped at −10.2.
    frame({touch(3, 0, 300, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(look->scroleFactor, -0.1f);
    EXPECT_NEAR(look->moveX, -10.2f, 1e-5f);
    // The clamped pan of −10.2 puts the camera at 295 + 10.2.
    EXPECT_NEAR(camera_x(), 305.2f, 1e-4f);

    // A move without movement counts as rightward: lerp(−10.2, 0, 0.15) + 0.3.
    frame({touch(3, 0, 300, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(look->scroleFactor, 0.1f);
    EXPECT_NEAR(look->moveX, -8.37f, 1e-4f);

    // The finger lifts: tracking is cleared and the drift carries on rightwards.
    frame({touch(3, 0, 300, TouchPhase::Ended)});
    EXPECT_FALSE(look->isTouch);
    EXPECT_EQ(look->touchFingerId, -1.0f);
    EXPECT_EQ(look->lastTouch, glm::vec2(0.0f));
    // Without a finger the speed is 2.25 a second instead of 3, so this 0.1 s frame adds 0.225 to
    // −8.37.
    EXPECT_NEAR(look->moveX, -8.145f, 1e-4f);
}

TEST_F(SmoothMouseLookTest, HeldAtTheEdgeTheDriftStopsAndRestartsInwardsOnRelease) {
    frame({touch(1, 100, 300, TouchPhase::Began)});
    float last_in_range = 0.0f;
    // A held finger adds 0.3 a frame, so moveX passes 13 at about the 44th frame, well inside this
    // loop.
    for (int i = 0; i < 60; ++i) {
        frame({touch(1, 100, 300, TouchPhase::Stationary)});
        // Keeps the last pan value from before the drift stopped. MoveX_new must stay at it even
        // though moveX itself has gone past the bound.
        if (look->scroleFactor != 0.0f) last_in_range = look->MoveX_new;
    }
    EXPECT_FLOAT_EQ(look->scroleFactor, 0.0f);
    EXPECT_GE(look->moveX, 13.0f);
    EXPECT_FLOAT_EQ(look->MoveX_new, last_in_range);
    EXPECT_LT(look->MoveX_new, 13.0f);

    frame({touch(1, 100, 300, TouchPhase::Ended)});
    // The release frame first restores the rightward factor, and the turn at the bound follows one
    // frame later.
    EXPECT_FLOAT_EQ(look->scroleFactor, 0.1f);
    frame({});
    EXPECT_FLOAT_EQ(look->scroleFactor, -0.1f);
    for (int i = 0; i < 10; ++i) frame({});
    EXPECT_LT(look->MoveX_new, last_in_range);
}

TEST_F(SmoothMouseLookTest, UntouchedItDriftsAt225PerSecondAndTurnsBackAtTheBounds) {
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) frame({}, dt);
    EXPECT_NEAR(look->moveX, 2.25f, 1e-3f);

    float low = 1e9f;
    float high = -1e9f;
    // Twenty seconds at 2.25 a second cover 45 units. Going from 2.25 up to 13 and then down to
    // −13 takes 36.75, so both bounds are reached and the camera turns at each.
    for (int i = 0; i < 60 * 20; ++i) {
        frame({}, dt);
        ASSERT_GT(look->MoveX_new, -13.0f);
        ASSERT_LT(look->MoveX_new, 13.0f);
        ASSERT_GT(camera_x(), 282.0f);
        ASSERT_LT(camera_x(), 308.0f);
        low = std::min(low, camera_x());
        high = std::max(high, camera_x());
    }
    // Both bounds were reached (within one frame's drift) and left again.
    EXPECT_LT(low, 282.0f + 0.04f);
    EXPECT_GT(high, 308.0f - 0.04f);
    EXPECT_NEAR(cam->transform().position().y, 5.0f, 1e-5f);
}

TEST_F(SmoothMouseLookTest, TouchThatBeganOutsideTheAreaIsIgnoredEvenInsideIt) {
    // A y of 100 is below the area's lower edge at 176. The next frame moves the same finger
    // inside, which must not start the tracking.
    frame({touch(1, 500, 100, TouchPhase::Began)});
    frame({touch(1, 900, 300, TouchPhase::Moved)});
    EXPECT_FALSE(look->isTouch);
    EXPECT_EQ(look->touchFingerId, -1.0f);
    EXPECT_FLOAT_EQ(look->scroleFactor, 0.1f);
    EXPECT_NEAR(look->moveX, 2 * 0.225f, 1e-5f);  // two frames of drift only
}

TEST_F(SmoothMouseLookTest, SecondFingerSetsIsTouchButIsNotTracked) {
    frame({touch(1, 100, 300, TouchPhase::Began)});
    frame({touch(1, 100, 300, TouchPhase::Stationary), touch(2, 800, 300, TouchPhase::Began)});
    EXPECT_TRUE(look->isTouch);
    EXPECT_EQ(look->touchFingerId, 1.0f);

    // Finger 2 moves 200 to the left. Had it been tracked, the factor would have become −0.1.
    frame({touch(1, 100, 300, TouchPhase::Stationary), touch(2, 600, 300, TouchPhase::Moved)});
    EXPECT_EQ(look->lastTouch, glm::vec2(100, 300));
    EXPECT_FLOAT_EQ(look->scroleFactor, 0.1f);

    // The end of an untracked finger must leave both the touch flag and finger 1's tracking as
    // they are.
    frame({touch(1, 100, 300, TouchPhase::Stationary), touch(2, 600, 300, TouchPhase::Ended)});
    EXPECT_TRUE(look->isTouch);
    EXPECT_EQ(look->touchFingerId, 1.0f);

    // The tracked finger ends outside the area: tracking is still reset.
    frame({touch(1, 100, 50, TouchPhase::Canceled)});
    EXPECT_FALSE(look->isTouch);
    EXPECT_EQ(look->touchFingerId, -1.0f);
}

TEST_F(SmoothMouseLookTest, FreezesTheRigidBodyOfItsCameraOnTheFirstFrame) {
    av::SceneObject& body_cam = place("body_cam", {295, 5, 0});
    auto& body = body_cam.add_component<av::RigidBody>();
    // This component is given no Look_At, so its first frame also has to work without one.
    body_cam.add_component<SmoothMouseLook>();
    EXPECT_FALSE(body.freeze_all);
    frame({});
    EXPECT_TRUE(body.freeze_all);
}

TEST_F(SmoothMouseLookTest, NothingHappensWhilePaused) {
    // One running frame first lets the component start, so the comparison below measures the pause
    // and not the first-frame set-up.
    frame({});
    const glm::vec3 before = cam->transform().position();
    const float move_before = look->moveX;
    world.set_time_scale(0.0f);
    // The point lies inside the touch area, so at normal time scale this frame would start
    // tracking finger 1.
    frame({touch(1, 100, 300, TouchPhase::Began)});
    EXPECT_FALSE(look->isTouch);
    EXPECT_EQ(look->touchFingerId, -1.0f);
    EXPECT_FLOAT_EQ(look->moveX, move_before);
    expect_near(cam->transform().position(), before);
}

}  // namespace
}  // namespace camera_test
