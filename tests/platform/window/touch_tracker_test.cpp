// Pointer events become each frame's touches: Began, then Moved or
// Stationary, then Ended once; quick taps and presses between frames are not lost.
#include <gtest/gtest.h>

#include "platform/window/touch_tracker.h"

namespace av {
namespace {

// Keeps the order of the touches, so one comparison checks their number as well as their phases.
std::vector<TouchPhase> phases(const std::vector<Touch>& touches) {
    std::vector<TouchPhase> out;
    for (const Touch& t : touches) out.push_back(t.phase);
    return out;
}

// Each next_frame() call stands for one frame and moves the state on: the second call after a move
// already gives Stationary.
TEST(TouchTracker, AFingerBeginsMovesHoldsStillAndEnds) {
    TouchTracker t;
    EXPECT_TRUE(t.next_frame().empty());
    t.press(0, {10, 20});
    auto frame = t.next_frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Began);
    EXPECT_EQ(frame[0].position, glm::vec2(10, 20));
    t.move(0, {15, 25});
    EXPECT_EQ(phases(t.next_frame()), std::vector{TouchPhase::Moved});
    EXPECT_EQ(phases(t.next_frame()), std::vector{TouchPhase::Stationary});
    t.move(0, {15, 25});  // a move to where it already was
    EXPECT_EQ(phases(t.next_frame()), std::vector{TouchPhase::Stationary});
    // The lift brings its own position, which the Ended touch reports instead of the last one
    // moved to.
    t.release(0, {30, 40});
    frame = t.next_frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frame[0].position, glm::vec2(30, 40));
    EXPECT_TRUE(t.next_frame().empty());
}

TEST(TouchTracker, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    TouchTracker t;
    // Both events arrive before a frame is taken. Reporting just the latest state would lose the
    // tap, so the lift waits one frame.
    t.press(0, {1, 1});
    t.release(0, {1, 1});
    EXPECT_EQ(phases(t.next_frame()), std::vector{TouchPhase::Began});
    EXPECT_EQ(phases(t.next_frame()), std::vector{TouchPhase::Ended});
    EXPECT_TRUE(t.next_frame().empty());
}

TEST(TouchTracker, APressAgainBeforeTheLiftWasSeenWaitsItsTurn) {
    TouchTracker t;
    t.press(0, {1, 1});
    // Takes the Began out first, so that the lift and the new press fall into the same frame.
    t.next_frame();
    t.release(0, {1, 1});
    t.press(0, {5, 5});
    auto frame = t.next_frame();
    ASSERT_EQ(frame.size(), 1u);  // one touch per finger and frame
    EXPECT_EQ(frame[0].phase, TouchPhase::Ended);
    frame = t.next_frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].phase, TouchPhase::Began);
    EXPECT_EQ(frame[0].position, glm::vec2(5, 5));
}

TEST(TouchTracker, FingersAreTrackedApartAndCancelingEndsThemAll) {
    TouchTracker t;
    t.press(0, {1, 1});
    t.press(7, {2, 2});
    EXPECT_EQ(t.next_frame().size(), 2u);
    t.move(7, {3, 3});
    const auto frame = t.next_frame();
    ASSERT_EQ(frame.size(), 2u);
    // Finger 0 comes first, as it was pressed first, and the move of finger 7 leaves it
    // Stationary.
    EXPECT_EQ(frame[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frame[1].phase, TouchPhase::Moved);
    // Fingers still down get one Canceled in place of Ended, then they are gone.
    t.cancel_all();
    EXPECT_EQ(phases(t.next_frame()), (std::vector{TouchPhase::Canceled, TouchPhase::Canceled}));
    EXPECT_TRUE(t.next_frame().empty());
}

}  // namespace
}  // namespace av
