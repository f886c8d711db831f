// The player's settings: kept in the preference file from one run to the
// next, read back into range, and what the window run makes of them.

#include "app/settings_applier.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/common/pref_keys.h"
#include "platform/audio/audio_engine.h"
#include "tests/support/run_executable.h"

namespace av::app {
namespace {

namespace fs = std::filesystem;

std::string test_file(const std::string& path) { return std::string(AEROVELT_TEST_DIR) + "/" + path; }

// One run changes every row of the settings page; a second run on the same
// preference file shows what the first one chose.
TEST(Settings, SurviveARestart) {
    const fs::path prefs = fs::temp_directory_path() / ("aerovelt_settings_test_" + std::to_string(::getpid()) + ".sqlite3");
    fs::remove(prefs);
    const auto first = test_support::run_aerovelt("--scenario " + test_file("scenarios/settings_screen_keeps_values.json") +
                                                  " --prefs " + prefs.string());
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const auto second = test_support::run_aerovelt("--scenario " + test_file("app/settings/read_back.json") + " --prefs " +
                                                   prefs.string());
    EXPECT_EQ(second.exit_code, 0) << second.output;
    EXPECT_NE(second.output.find(" 0 failed"), std::string::npos) << second.output;
    fs::remove(prefs);
}

TEST(Settings, StoredValuesOutOfRangeReadAsTheirDefaults) {
    Prefs prefs;
    prefs.set_int("master_volume", 101);
    prefs.set_string("music_volume", "50");
    prefs.set_int("effects_volume", -1);
    prefs.set_int("invert_pitch", 2);
    prefs.set_string("graphics_preset", "ultra");
    prefs.set_int("window_mode", 1);
    EXPECT_EQ(game::pref::get(prefs, game::pref::master_volume), 100);
    EXPECT_EQ(game::pref::get(prefs, game::pref::music_volume), 100);
    EXPECT_EQ(game::pref::get(prefs, game::pref::effects_volume), 100);
    EXPECT_EQ(game::pref::get(prefs, game::pref::invert_pitch), 0);
    EXPECT_EQ(game::pref::get(prefs, game::pref::graphics_preset), "auto");
    EXPECT_EQ(game::pref::get(prefs, game::pref::window_mode), "window");
    prefs.set_int("master_volume", 0);
    EXPECT_EQ(game::pref::get(prefs, game::pref::master_volume), 0);
}

TEST(Settings, TheVolumesSetTheListenerAndTheMixsGroups) {
    Prefs prefs;
    AudioEngine audio;
    apply_sound_settings(prefs, audio);
    EXPECT_EQ(audio.listener_volume(), 1.0f);
    EXPECT_EQ(audio.music_volume(), 1.0f);
    EXPECT_EQ(audio.effects_volume(), 1.0f);
    prefs.set_int("master_volume", 50);
    prefs.set_int("music_volume", 0);
    prefs.set_int("effects_volume", 30);
    apply_sound_settings(prefs, audio);
    EXPECT_FLOAT_EQ(audio.listener_volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 0.3f);
}

TEST(Settings, TheWindowOpensAsStoredUnlessTheCommandLineGivesASize) {
    Prefs prefs;
    WindowOptions plain = window_options_from(prefs, std::nullopt);
    EXPECT_FALSE(plain.fullscreen);
    EXPECT_EQ(plain.width, 1280);
    EXPECT_EQ(plain.height, 720);
    prefs.set_string("window_mode", "fullscreen");
    prefs.set_string("window_size", "1600x900");
    WindowOptions stored = window_options_from(prefs, std::nullopt);
    EXPECT_TRUE(stored.fullscreen);
    EXPECT_EQ(stored.width, 1600);
    EXPECT_EQ(stored.height, 900);
    WindowOptions chosen = window_options_from(prefs, glm::ivec2(800, 600));
    EXPECT_EQ(chosen.width, 800);
    EXPECT_EQ(chosen.height, 600);
    prefs.set_string("window_size", "99999x1");  // not one of the sizes offered
    EXPECT_EQ(window_options_from(prefs, std::nullopt).width, 1280);
}

}  // namespace
}  // namespace av::app
