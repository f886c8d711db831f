// Which reason the failed dialog gives for the flight's shared state, and
// what it offers and how long it waits for each.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/level_play/fail_cause.h"

namespace {

using game::FailCause;
using game::FailFacts;

FailFacts failed() {
    FailFacts f;
    f.failed = true;
    return f;
}

TEST(FailCause, EachWayOfEndingAFlightHasItsOwnCause) {
    struct Case {
        const char* what;
        FailFacts facts;
        FailCause cause;
    };
    auto with = [](auto set) {
        FailFacts f = failed();
        set(f);
        return f;
    };
    const Case cases[] = {
        {"dialog not showing for the flight", {}, FailCause::None},
        {"low-fuel stop", [] { FailFacts f; f.low_fuel_hold = true; return f; }(), FailCause::LowFuel},
        {"completion turned into a failure", [] { FailFacts f; f.complete = true; return f; }(), FailCause::MissedCheckpoints},
        {"terrain", with([](FailFacts& f) { f.terrain_crash = true; }), FailCause::TerrainCrash},
        {"water", with([](FailFacts& f) { f.water_crash = true; }), FailCause::WaterCrash},
        {"timer", with([](FailFacts& f) { f.timer_over = true; }), FailCause::MissionTimer},
        {"boundary", with([](FailFacts& f) { f.left_area = true; }), FailCause::LeftMissionArea},
        {"out-of-route zone", with([](FailFacts& f) { f.off_route = true; }), FailCause::OffRoute},
        {"nothing known", failed(), FailCause::Unknown},
        // The empty tank makes the aircraft fall: the crash that follows is the tank's doing.
        {"dry tank, then terrain", with([](FailFacts& f) { f.tank_empty = f.terrain_crash = true; }), FailCause::OutOfFuel},
        {"dry tank, then water", with([](FailFacts& f) { f.tank_empty = f.water_crash = true; }), FailCause::OutOfFuel},
        // A crash ends the flight before a boundary alarm that runs on in the wreck.
        {"crash and boundary", with([](FailFacts& f) { f.terrain_crash = f.left_area = true; }), FailCause::TerrainCrash},
        // The timer only fires while nothing else has failed.
        {"timer, then a crash", with([](FailFacts& f) { f.timer_over = f.terrain_crash = true; }), FailCause::MissionTimer},
        // A low-fuel stop left unanswered that ends in a crash is a failure now.
        {"held, then crashed", with([](FailFacts& f) { f.low_fuel_hold = f.tank_empty = f.terrain_crash = true; }),
         FailCause::OutOfFuel},
    };
    for (const Case& c : cases) EXPECT_EQ(game::fail_cause(c.facts), c.cause) << c.what;
}

TEST(FailCause, ReasonsAreDistinctAndOnlyTheLowFuelStopOffersFuel) {
    const FailCause shown[] = {FailCause::LowFuel,         FailCause::TerrainCrash, FailCause::WaterCrash,
                               FailCause::OutOfFuel,       FailCause::LeftMissionArea, FailCause::OffRoute,
                               FailCause::MissionTimer,    FailCause::MissedCheckpoints, FailCause::Unknown};
    std::set<std::string> texts;
    for (FailCause c : shown) {
        const std::string text = game::fail_reason_text(c);
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(texts.insert(text).second) << text;
        EXPECT_EQ(game::offers_fuel(c), c == FailCause::LowFuel) << text;
    }
    EXPECT_STREQ(game::fail_title_text(FailCause::LowFuel), "LOW FUEL");
    EXPECT_STREQ(game::fail_title_text(FailCause::TerrainCrash), "MISSION FAILED");
}

TEST(FailCause, CrashesAreSeenBeforeTheDialogComesIn) {
    for (FailCause c : {FailCause::TerrainCrash, FailCause::WaterCrash, FailCause::OutOfFuel}) {
        EXPECT_GE(game::entry_delay(c), 1.0f);
    }
    EXPECT_EQ(game::entry_delay(FailCause::LowFuel), 0.0f);  // an offer: nothing to watch first
}

}  // namespace
