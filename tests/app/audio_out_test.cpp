// What the game plays, recorded with --audio-out and measured from the file:
// the engine follows the throttle (its note and its loudness), the scenes'
// mixes sit at one loudness with headroom, and a recording is the same file
// every time.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_executable.h"
#include "tests/support/wav_analysis.h"

namespace {

namespace fs = std::filesystem;
using test_support::Recording;

const fs::path kTests = AEROVELT_TEST_DIR;

class AudioOut : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("aerovelt_audio_out_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Records `scenario` to NAME.wav; fails the test when the run does not succeed.
    fs::path record(const fs::path& scenario, const std::string& name, const std::string& extra = "") {
        const fs::path out = dir_ / (name + ".wav");
        const auto r = test_support::run_aerovelt("--scenario " + scenario.string() + " --audio-out " + out.string() + " " + extra);
        EXPECT_EQ(r.exit_code, 0) << r.output;
        EXPECT_NE(r.output.find(out.string() + ": "), std::string::npos) << r.output;
        return out;
    }

    static Recording load(const fs::path& file) {
        auto r = test_support::read_wav(file);
        if (!r) ADD_FAILURE() << file << " is not a 16-bit PCM WAV file";
        return r.value_or(Recording{});
    }

    fs::path dir_;
};

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level1 with the music off: the engine idles from 2.5 s (when it is switched
// on), the throttle goes to full at 6 s, and the speed builds until 20 s.
TEST_F(AudioOut, EngineNoteAndLoudnessFollowTheThrottle) {
    const Recording take = load(record(kTests / "audio" / "takeoff_level1.json", "takeoff"));
    ASSERT_EQ(take.sample_rate, 44100);
    ASSERT_EQ(take.channels, 2);
    ASSERT_NEAR(take.seconds(), 20.0, 0.1);

    const double idle_hz = test_support::dominant_frequency(take.mono(4.0, 1.0), take.sample_rate, 20, 600);
    const double full_hz = test_support::dominant_frequency(take.mono(18.8, 1.0), take.sample_rate, 20, 600);
    EXPECT_GE(full_hz, 2.0 * idle_hz) << "idle " << idle_hz << " Hz, full speed " << full_hz << " Hz";

    // Louder at every stage of the run-up.
    const double levels[] = {test_support::rms_dbfs(take.mono(4.0, 1.0)), test_support::rms_dbfs(take.mono(8.0, 1.0)),
                             test_support::rms_dbfs(take.mono(12.0, 1.0)), test_support::rms_dbfs(take.mono(18.8, 1.0))};
    for (std::size_t i = 1; i < std::size(levels); ++i) EXPECT_GT(levels[i], levels[i - 1]) << "stage " << i;
    EXPECT_GE(levels[3] - levels[0], 3.0) << "idle " << levels[0] << " dBFS, full speed " << levels[3] << " dBFS";
    std::cout << "engine: idle " << idle_hz << " Hz at " << levels[0] << " dBFS, full speed " << full_hz << " Hz at "
              << levels[3] << " dBFS\n";
}

TEST_F(AudioOut, TheSameScenarioGivesTheSameFile) {
    const fs::path first = record(kTests / "audio" / "takeoff_level1.json", "first");
    const fs::path second = record(kTests / "audio" / "takeoff_level1.json", "second");
    const std::string a = bytes_of(first), b = bytes_of(second);
    ASSERT_GT(a.size(), 44u);
    EXPECT_TRUE(a == b) << "the two recordings differ";
}

// The menu, a whole Level1 flight and a crash: each peaks below −1 dBFS and
// all sit within 3 LU of each other, near −16 LUFS.
TEST_F(AudioOut, ScenesShareOneLoudnessWithHeadroom) {
    struct Take {
        const char* name;
        fs::path scenario;
        double lufs = 0;
    };
    Take takes[] = {{"menu", kTests / "audio" / "menu.json"},
                    {"level1", kTests / "scenarios" / "generated" / "flight_level1.json"},
                    {"crash", kTests / "scenarios" / "flight_terrain_crash.json"}};
    for (Take& t : takes) {
        const Recording r = load(record(t.scenario, t.name));
        const double peak = test_support::peak_dbfs(r);
        t.lufs = test_support::integrated_lufs(r);
        EXPECT_LT(peak, -1.0) << t.name;
        EXPECT_NEAR(t.lufs, -16.0, 3.0) << t.name;
        std::cout << t.name << ": " << r.seconds() << " s, integrated " << t.lufs << " LUFS, peak " << peak << " dBFS\n";
    }
    for (const Take& a : takes) {
        for (const Take& b : takes) EXPECT_LE(a.lufs - b.lufs, 3.0) << a.name << " against " << b.name;
    }
}

// From the first frame: the boot chime (0 to 3 s), the splash music (3 to
// 10.8 s), then the menu's music: no second of it is silent.
TEST_F(AudioOut, BootAndSplashHaveSound) {
    const Recording take = load(record(kTests / "scenarios" / "front_end_boot_to_level1.json", "boot"));
    ASSERT_GE(take.seconds(), 13.0);
    for (int second = 0; second < 13; ++second) {
        const double level = test_support::rms_dbfs(take.mono(second, 1.0));
        EXPECT_GT(level, -45.0) << "second " << second;
    }
}

TEST_F(AudioOut, AFileThatCannotBeWrittenIsAnError) {
    const auto r = test_support::run_aerovelt("--scenario " + (kTests / "audio" / "takeoff_level1.json").string() +
                                              " --audio-out " + (dir_ / "no" / "such" / "dir" / "x.wav").string());
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("cannot be opened for writing"), std::string::npos) << r.output;
}

}  // namespace
