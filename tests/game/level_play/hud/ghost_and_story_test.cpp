// The texts and the pose the ghost and the flight's story show: the split at
// a ring, the summary line, and the ghost between the track's points.
#include <gtest/gtest.h>

#include <string>

#include "game/level_play/hud/FlightStory.h"
#include "game/level_play/hud/GhostFlight.h"

namespace {

TEST(GhostFlight, TheSplitSaysAheadOrBehindInTenths) {
    const struct {
        float behind;
        const char* text;
    } cases[] = {{0.84f, "+0.8 s"}, {-1.36f, "-1.4 s"}, {0.0f, "+0.0 s"}, {-0.04f, "+0.0 s"}, {12.25f, "+12.3 s"}};
    for (const auto& c : cases) EXPECT_EQ(ghost_split_text(c.behind), c.text) << c.behind;
}

TEST(GhostFlight, FliesBetweenTheTracksPointsAndHoldsItsEnds) {
    GhostFlight g;
    EXPECT_FALSE(g.at(1.0f)) << "no track, no ghost";
    g.fly({{0.0f, {0, 2, 0}, {1, 0, 0, 0}, 0}, {0.2f, {0, 2, 10}, {1, 0, 0, 0}, 0}, {0.4f, {0, 4, 20}, {1, 0, 0, 0}, 1}});
    EXPECT_EQ(g.at(0.1f)->position, glm::vec3(0, 2, 5));
    EXPECT_NEAR(g.at(0.3f)->position.y, 3.0f, 1e-5f);
    EXPECT_EQ(g.at(-1.0f)->position, glm::vec3(0, 2, 0));
    EXPECT_EQ(g.at(9.0f)->position, glm::vec3(0, 4, 20)) << "landed: it stays where the run ended";
}

TEST(FlightStory, TheSummaryLine) {
    EXPECT_EQ(flight_story_text(159.7f, 4, true), "2:40 \u00b7 4 RINGS \u00b7 COMPLETE");
    EXPECT_EQ(flight_story_text(31.2f, 1, false), "0:31 \u00b7 1 RING \u00b7 FAILED");
    EXPECT_EQ(flight_story_text(5.0f, 0, false), "0:05 \u00b7 0 RINGS \u00b7 FAILED");
}

}  // namespace
