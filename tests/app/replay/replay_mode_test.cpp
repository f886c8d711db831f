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

#include "app/replay/replay_file.h"
#include "app/replay/replay_mode.h"
#include "app/replay/replay_player.h"
#include "app/runtime.h"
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
        recording_ = temp_name("level1.avr");
        const RunResult r = run_aerovelt(std::string("--scenario ") + AEROVELT_TEST_DIR +
                                         "/scenarios/generated/flight_level1.json --record " + recording_.string());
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
