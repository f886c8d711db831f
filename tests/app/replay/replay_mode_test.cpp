// `aerovelt --replay FILE --headless` on a real level run: a recording ends
// as recorded, one cut short (a killed run) replays to its cut, and one that
// does not fit this build is refused in one line.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/replay/ad_facade_parts.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_mode.h"
#include "app/replay/replay_player.h"
#include "app/runtime.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "tests/support/run_executable.h"

namespace {

namespace fs = std::filesystem;
using test_support::RunResult;
using test_support::run_aerovelt;

fs::path temp_name(const std::string& name) {
    return fs::temp_directory_path() / ("aerovelt_replay_mode_" + std::to_string(getpid()) + "_" + name);
}

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void rewrite(const fs::path& path, const av::app::Replay& replay) {
    av::app::ReplayWriter writer(path, replay.header);
    for (const av::app::ReplayFrame& f : replay.frames) writer.add(f);
    if (replay.end) writer.finish(*replay.end);
}

class ReplayMode : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Level1's flight, and three seconds more after the landing: the roll-out is recorded too.
        recording_ = temp_name("level1.avr");
        const fs::path scenario = temp_name("level1_and_after.json");
        nlohmann::json flight = nlohmann::json::parse(read_bytes(std::string(AEROVELT_TEST_DIR) + "/scenarios/generated/flight_level1.json"));
        flight["steps"].push_back({{"wait", 3.0}});
        write_bytes(scenario, flight.dump());
        const RunResult r = run_aerovelt("--scenario " + scenario.string() + " --record " + recording_.string());
        fs::remove(scenario);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        std::string error;
        const auto replay = av::app::read_replay_file(recording_, error);
        ASSERT_TRUE(replay && replay->end) << error;
        replay_ = new av::app::Replay(*replay);
    }
    static void TearDownTestSuite() {
        fs::remove(recording_);
        delete replay_;
    }
    static RunResult replay(const fs::path& file) { return run_aerovelt("--replay " + file.string() + " --headless"); }

    static fs::path recording_;
    static av::app::Replay* replay_;
};
fs::path ReplayMode::recording_;
av::app::Replay* ReplayMode::replay_ = nullptr;

TEST_F(ReplayMode, ARecordingEndsAsRecorded) {
    const RunResult r = replay(recording_);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("replay: Level1 mission complete after"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("replay: matches the recording"), std::string::npos) << r.output;
}

TEST_F(ReplayMode, ThePlayOutIsRecordedAndTheEndIsCheckedAtTheOutcome) {
    const av::app::FlightEnd& end = *replay_->end;
    // 2 s of 1/60 s frames after the outcome's (a float sum may need one more).
    EXPECT_GE(end.frames - end.outcome_frames, 120u);
    EXPECT_LE(end.frames - end.outcome_frames, 121u);
    ASSERT_FALSE(replay_->track.empty());
    EXPECT_LE(replay_->track.back().seconds, end.seconds + 1e-3);  // the ghost flies to the outcome only
    // The checksum describes the outcome's frame: input in the play-out does not change the check.
    av::app::Replay changed = *replay_;
    changed.frames.back().presses.push_back({av::ControlPress::Kind::SliderValue, "Throttle", 1.0f});
    const fs::path file = temp_name("play_out_input.avr");
    rewrite(file, changed);
    const RunResult r = replay(file);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("replay: matches the recording"), std::string::npos) << r.output;
    fs::remove(file);
}

TEST_F(ReplayMode, ARecordingCutShortReplaysToItsCut) {
    const std::string bytes = read_bytes(recording_);
    const fs::path cut = temp_name("cut.avr");
    write_bytes(cut, bytes.substr(0, bytes.size() / 2 + 3));
    std::string error;
    const auto partial = av::app::read_replay_file(cut, error);
    ASSERT_TRUE(partial) << error;
    // Blocks hold half a second of flight: at most that is lost.
    EXPECT_GT(partial->frames.size(), 0u);
    const RunResult r = replay(cut);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("the recording was cut short (no outcome recorded); replayed all of its " +
                            std::to_string(partial->frames.size()) + " frames"),
              std::string::npos)
        << r.output;
    fs::remove(cut);
}

TEST_F(ReplayMode, AReplayThatEndsOtherwiseSaysSoAndExitsOne) {
    av::app::Replay changed = *replay_;
    changed.end->state_checksum ^= 1;
    const fs::path file = temp_name("changed.avr");
    rewrite(file, changed);
    const RunResult r = replay(file);
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("replay: differs from the recording, which ended mission complete after"), std::string::npos)
        << r.output;
    fs::remove(file);
}

TEST_F(ReplayMode, TheKeysPressesAreReplayed) {
    // The window's keys work controls by name; holding the throttle back with
    // them from the sixth second on, the aircraft never reaches the first ring.
    av::app::Replay changed = *replay_;
    for (std::size_t i = 300; i < changed.frames.size(); ++i) {
        changed.frames[i].presses.push_back({av::ControlPress::Kind::SliderValue, "Throttle", 0.0f});
    }
    const fs::path file = temp_name("throttle_keys.avr");
    rewrite(file, changed);
    const RunResult r = replay(file);
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find(", 0 rings, at"), std::string::npos) << r.output;
    fs::remove(file);
}

TEST_F(ReplayMode, FilesThatDoNotFitAreRefusedInOneLine) {
    const fs::path file = temp_name("bad.avr");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"not a recording", [&] { write_bytes(file, "{\"steps\": []}"); }, "not a flight recording"},
        {"a scene that is no level",
         [&] {
             av::app::Replay r = *replay_;
             r.header.level = "Menu";
             rewrite(file, r);
         },
         "\"Menu\" is not a level"},
        {"a level this build lacks",
         [&] {
             av::app::Replay r = *replay_;
             r.header.level = "Level99";
             rewrite(file, r);
         },
         "the level \"Level99\" does not load"},
        {"no file", [&] { fs::remove(file); }, "bad.avr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const RunResult r = replay(file);
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    fs::remove(file);
}

}  // namespace

namespace {

// A seek back plays the level again from the start: a replay started over
// halfway through ends exactly as recorded all the same.
TEST_F(ReplayMode, StartingOverHalfwayEndsAsRecorded) {
    av::app::ReplayPlayer player(*replay_);
    av::app::Runtime runtime(player.make_prefs());
    ASSERT_EQ(player.start(runtime), "");
    while (player.frames_played() < replay_->frames.size() / 2) player.step(runtime.world());
    ASSERT_EQ(player.start(runtime), "");
    EXPECT_EQ(player.frames_played(), 0u);
    while (player.step(runtime.world())) {
    }
    std::ostringstream out;
    EXPECT_EQ(av::app::report_replay_end(runtime.world(), player, out), 0) << out.str();
    EXPECT_NE(out.str().find("replay: matches the recording"), std::string::npos) << out.str();
}

}  // namespace

namespace {

using Json = nlohmann::json;

// The recorded run's position at `seconds`, between its track points.
glm::vec3 track_at(const av::app::Replay& replay, float seconds) {
    const auto& track = replay.track;
    for (std::size_t i = 1; i < track.size(); ++i) {
        if (track[i].seconds < seconds) continue;
        const float k = (seconds - track[i - 1].seconds) / (track[i].seconds - track[i - 1].seconds);
        return track[i - 1].position + (track[i].position - track[i - 1].position) * k;
    }
    return track.back().position;
}

RunResult fly_with_ghost(const std::string& name, const Json& scenario, const fs::path& ghost) {
    const fs::path file = temp_name(name + ".json");
    std::ofstream(file) << scenario.dump();
    RunResult r = run_aerovelt("--scenario " + file.string() + " --ghost " + ghost.string());
    fs::remove(file);
    return r;
}

// The ghost flies the stored run in step with the level's clock while the
// player's aircraft stands on the runway, and is hidden by the "Ghost" preference.
TEST_F(ReplayMode, TheGhostFliesTheRecordedRunInStepWithTheLevel) {
    ASSERT_GT(replay_->track.size(), 100u);
    const Json prefs = {{"level_played", 1}, {"health_Index", 50000}, {"p_Cash", 10000}, {"Demo", 1}};
    Json steps = Json::array();
    float at = 0.0f;
    for (const float t : {5.0f, 30.0f, 60.0f, 100.0f, 150.0f}) {
        steps.push_back({{"wait", t - at}});
        const glm::vec3 p = track_at(*replay_, t);
        steps.push_back({{"expect", {{"object:Ghost.active_self", true},
                                     {"object:Ghost.position", {{"approx", {p.x, p.y, p.z}}, {"tol", 0.05}}}}}});
        at = t;
    }
    steps.push_back({{"log_contains", "REPLAY: the ghost flies"}});
    RunResult r = fly_with_ghost("ghost", {{"prefs", prefs}, {"scene", "Level1"}, {"steps", steps}}, recording_);
    EXPECT_EQ(r.exit_code, 0) << r.output;

    Json hidden = prefs;
    hidden["Ghost"] = 0;
    r = fly_with_ghost("ghost_hidden", {{"prefs", hidden}, {"scene", "Level1"},
                                        {"steps", {{{"wait", 5}}, {{"expect", {{"object:Ghost.active_self", false}}}}}}},
                       recording_);
    EXPECT_EQ(r.exit_code, 0) << r.output;
}

// Flying the same run again beside its ghost, each ring shows the time
// behind it: within the track's spacing of nothing.
TEST_F(ReplayMode, TheGhostsReadoutShowsAtTheRings) {
    Json doc = Json::parse(std::ifstream(std::string(AEROVELT_TEST_DIR) + "/scenarios/generated/flight_level1.json"));
    Json steps = Json::array();
    bool first_fly = true;
    for (const Json& step : doc["steps"]) {
        steps.push_back(step);
        if (first_fly && step.contains("fly")) {
            first_fly = false;
            steps.push_back({{"until", {{"object:HUD/GhostReadout.active_self", true}}}, {"within", 10}});
            steps.push_back({{"log_contains", "REPLAY: the ghost flies"}});
        }
    }
    doc["steps"] = steps;
    const RunResult r = fly_with_ghost("ghost_rings", doc, recording_);
    EXPECT_EQ(r.exit_code, 0) << r.output;
}

}  // namespace

namespace {

// A run killed mid-flight (SIGKILL, nothing flushed on the way out) leaves a
// recording that replays up to its last block.
TEST(ReplayKill, AKilledRunReplaysUpToItsLastBlock) {
    const fs::path scenario = temp_name("long_flight.json");
    const fs::path recording = temp_name("killed.avr");
    std::ofstream(scenario) << R"({"prefs": {"level_played": 1, "Demo": 1}, "scene": "Level1",
                                   "steps": [{"set": {"object:HUD/GamePlay/Throttle.Slider.value": 1}}, {"wait": 36000}]})";
    const RunResult killed =
        run_aerovelt("--scenario " + scenario.string() + " --record " + recording.string(), "timeout -s KILL 2 ");
    EXPECT_NE(killed.exit_code, 0) << "the run was to be killed: " << killed.output;
    std::string error;
    const auto replay = av::app::read_replay_file(recording, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_FALSE(replay->end);
    EXPECT_GT(replay->frames.size(), 60u);
    const RunResult r = run_aerovelt("--replay " + recording.string() + " --headless");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("cut short"), std::string::npos) << r.output;
    fs::remove(scenario);
    fs::remove(recording);
}

}  // namespace

namespace {

// A run from the boot scene has the ad facade: Level1 flown from the menu, its
// rewarded video (shown on the complete card) watched to the end. The
// recording keeps the events the facade's handlers ran; the replay, which
// loads the level alone, makes the facade again and delivers them at their
// frames, so the reward is paid in the replay as in the run.
TEST(ReplayAdEvents, AnAdsRewardIsReplayedFromTheRecording) {
    const auto json_file = [](const std::string& name) {
        return nlohmann::json::parse(read_bytes(std::string(AEROVELT_TEST_DIR) + "/scenarios/" + name));
    };
    const nlohmann::json flight = json_file("generated/flight_level1.json");
    nlohmann::json scenario = {{"prefs", flight["prefs"]}, {"scene", "Boot"}, {"http", json_file("ads_boot_hand_over.json")["http"]}};
    nlohmann::json steps = nlohmann::json::parse(R"([
        {"until": {"scene": "Menu"}, "within": 15}, {"frames": 1},
        {"press": "object:Canvas/MainPage/PlayButton"}, {"wait": 1.2},
        {"press": "object:Canvas/StorePanel/SelectToLevel"}, {"wait": 1.2},
        {"press": "object:Canvas/LevelsPanel/Carousel/Content/Page0/Level1"}, {"press": "object:Canvas/LevelsPanel/Start"},
        {"until": {"scene": "Level1"}, "within": 6.5}])");
    for (const auto& step : flight["steps"]) steps.push_back(step);
    for (const auto& step : nlohmann::json::parse(R"([
        {"frames": 2}, {"ads": {"finish": "admob.rewarded"}}, {"frames": 2}, {"expect": {"pref:GetReward": "true"}}])")) {
        steps.push_back(step);
    }
    scenario["steps"] = steps;
    const fs::path scenario_file = temp_name("ad_reward.json");
    const fs::path recording = temp_name("ad_reward.avr");
    write_bytes(scenario_file, scenario.dump());
    const RunResult r = run_aerovelt("--scenario " + scenario_file.string() + " --record " + recording.string());
    fs::remove(scenario_file);
    ASSERT_EQ(r.exit_code, 0) << r.output;

    std::string error;
    const auto replay = av::app::read_replay_file(recording, error);
    fs::remove(recording);
    ASSERT_TRUE(replay && replay->end) << error;
    EXPECT_NE(replay->header.ad_facade & av::app::kAdRewardedVideo, 0);
    const auto rewarded = std::find_if(replay->frames.begin(), replay->frames.end(), [](const av::app::ReplayFrame& f) {
        return std::find(f.ad_events.begin(), f.ad_events.end(), av::AdEventRecord{"admob.rewarded.rewarded", {"10 coins"}}) != f.ad_events.end();
    });
    ASSERT_NE(rewarded, replay->frames.end());

    av::app::ReplayPlayer player(*replay);
    av::app::Runtime runtime(player.make_prefs());
    ASSERT_EQ(player.start(runtime), "");
    EXPECT_EQ(runtime.world().prefs().get_string("GetReward"), "");
    av::log().clear();
    while (player.step(runtime.world())) {
    }
    EXPECT_EQ(runtime.world().prefs().get_string("GetReward"), "true");
    EXPECT_TRUE(av::log().contains("HandleRewardBasedVideoRewarded event received for 10 coins"));
    std::ostringstream out;
    EXPECT_EQ(av::app::report_replay_end(runtime.world(), player, out), 0) << out.str();
}

}  // namespace
