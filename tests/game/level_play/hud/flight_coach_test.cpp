// The first flight's prompts follow the player through a flight, one step
// at a time, never back, and skip the gear step when the gear is down.
#include <gtest/gtest.h>

#include <string>

#include "game/level_play/hud/FlightCoach.h"

namespace {

using Step = FlightCoach::Step;
using Facts = FlightCoach::Facts;

Step settle(Step step, const Facts& facts) {
    for (Step next = FlightCoach::next_step(step, facts); next != step; next = FlightCoach::next_step(step, facts)) {
        step = next;
    }
    return step;
}

TEST(FlightCoach, WalksThroughAFlightInOrder) {
    Facts f;
    f.rings_total = 4;
    Step s = settle(Step::Throttle, f);
    EXPECT_EQ(s, Step::Throttle);
    f.throttle = 1.0f;
    EXPECT_EQ(s = settle(s, f), Step::TakeOff);
    f.throttle = 0.2f;  // easing off does not bring the throttle prompt back
    EXPECT_EQ(s = settle(s, f), Step::TakeOff);
    f.airborne = true;
    f.gear_down = false;
    EXPECT_EQ(s = settle(s, f), Step::Rings);
    f.rings_passed = 3;
    EXPECT_EQ(s = settle(s, f), Step::Rings);
    f.rings_passed = 4;
    EXPECT_EQ(s = settle(s, f), Step::Gear);
    f.gear_down = true;
    EXPECT_EQ(s = settle(s, f), Step::Land);
    f.airborne = false;
    EXPECT_EQ(s = settle(s, f), Step::Land);  // low over the runway, the brake not yet offered
    f.brake_offered = true;
    EXPECT_EQ(s = settle(s, f), Step::Brake);
    f.over = true;
    EXPECT_EQ(s = settle(s, f), Step::Done);
    EXPECT_EQ(std::string(FlightCoach::step_text(s)), "");
}

TEST(FlightCoach, GearAlreadyDownGoesStraightToTheLandingAndAnEndStopsIt) {
    Facts f;
    f.rings_total = 4;
    f.rings_passed = 4;
    f.gear_down = true;
    EXPECT_EQ(settle(Step::Rings, f), Step::Land);
    f.over = true;  // a crash ends the coaching wherever it was
    EXPECT_EQ(settle(Step::TakeOff, f), Step::Done);
    for (Step s : {Step::Throttle, Step::TakeOff, Step::Rings, Step::Gear, Step::Land, Step::Brake}) {
        EXPECT_FALSE(std::string(FlightCoach::step_text(s)).empty());
    }
}

TEST(FlightCoach, TheGearAndBrakePromptsNameTheKeysGiven) {
    const FlightCoach::Keys keys{"PAGE UP", "H"};
    EXPECT_EQ(FlightCoach::step_text(Step::Gear, keys), "Lower the landing gear: press GEAR (PAGE UP)");
    EXPECT_EQ(FlightCoach::step_text(Step::Brake, keys), "Hold BRAKE (H) to stop in the zone");
    EXPECT_EQ(FlightCoach::step_text(Step::Brake, {}), "Hold BRAKE to stop in the zone") << "no key bound";
}

}  // namespace
