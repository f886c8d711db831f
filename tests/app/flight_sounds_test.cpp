// The sounds of whole flights, played through the scenario runner in this
// process: each moment of a flight (rings, gear, touchdown, brake, landing,
// crash, strike, stall) gives its sound.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runtime.h"
#include "app/scenario/scenario.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(AEROVELT_TEST_DIR) / "scenarios";

struct Flight {
    std::vector<std::string> clips;  // every one-shot heard, in order
    bool stall_warning_heard = false;  // at the end
};

Flight fly(const std::string& scenario_name) {
    // The levels' own flights are generated with the levels; the others are written by hand.
    fs::path path = kScenarios / (scenario_name + ".json");
    if (!fs::exists(path)) path = kScenarios / "generated" / (scenario_name + ".json");
    const nlohmann::json doc = av::app::read_scenario_file(path.string());
    std::ostringstream out;
    av::app::Scenario scenario(doc, out);
    av::app::Runtime runtime(scenario.make_prefs(std::nullopt));
    scenario.start(runtime);
    scenario.run_steps();
    EXPECT_EQ(scenario.finish(), 0) << out.str();
    Flight f;
    for (const av::OneShot& shot : runtime.world().audio().one_shots()) {
        if (!shot.muted) f.clips.push_back(shot.clip);
    }
    if (av::SceneObject* horn = runtime.world().find("MainCamera/SoundPlayer/StallWarning")) {
        const auto* source = horn->get_component<av::AudioSource>();
        f.stall_warning_heard = source && source->is_playing() && !source->is_muted();
    }
    return f;
}

long count(const Flight& f, const std::string& clip) { return std::count(f.clips.begin(), f.clips.end(), clip); }

TEST(FlightSounds, ALevel1FlightSoundsEachOfItsMoments) {
    const Flight f = fly("flight_level1");
    EXPECT_GE(count(f, "collectSound"), 4) << "a chime for each of the four rings";
    EXPECT_EQ(count(f, "touchdown"), 1);
    EXPECT_GE(count(f, "brake"), 1);
    EXPECT_EQ(count(f, "LandedSuccessfully"), 1);
    EXPECT_EQ(count(f, "mission_complete"), 1);
    EXPECT_EQ(count(f, "explosionSound"), 0);
    EXPECT_EQ(count(f, "bird_strike"), 0);
    EXPECT_FALSE(f.stall_warning_heard);
}

TEST(FlightSounds, CrashesStrikesAndStallsAreHeard) {
    struct Case {
        const char* scenario;
        const char* clip;  // null: none checked
        long clip_count;
        bool stall_warning;
        long touchdowns;
    };
    const Case cases[] = {
        {"flight_terrain_crash", "explosionSound", 1, false, 0},
        {"flight_water_crash", "splashSound", 0, false, 0},  // a water crash is silent
        {"flight_water_crash", "explosionSound", 0, false, 0},
        {"flight_level4", "bird_strike", 1, false, 1},  // a strike, then a landing
        {"flight_ceiling_and_stall", nullptr, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const Flight f = fly(c.scenario);
        if (c.clip) {
            EXPECT_EQ(count(f, c.clip), c.clip_count);
        }
        EXPECT_EQ(f.stall_warning_heard, c.stall_warning);
        EXPECT_EQ(count(f, "touchdown"), c.touchdowns);
    }
}

}  // namespace
