// The build settings file read by the engine (the download time-out) and by
// the game (the ad-configuration endpoint and the links), each its own keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/common/game_settings.h"
#include "platform/log/log.h"
#include "platform/scenes/content.h"
#include "platform/scenes/settings.h"

namespace {

// Points the content directory at a temporary one, so each test supplies its own settings.json.
// Writing the file changes nothing by itself; a test must call reload() before it reads the
// settings.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_dir_ = av::content_dir();
        // The test's name is part of the path, so different tests of this fixture do not share a
        // directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("aerovelt_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        av::set_content_dir(dir_);
    }
    void TearDown() override {
        // The order matters: the saved directory goes back first, so that the reload replaces this
        // test's values with those found there. The temporary directory is removed last, when
        // nothing reads from it.
        av::set_content_dir(saved_dir_);
        reload();
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a reload.
    void write(const std::string& text) { std::ofstream(dir_ / "settings.json") << text; }
    // The engine and the game keep separate settings read from the same file, so both have to be
    // read again.
    static void reload() {
        av::reload_settings();
        game::reload_game_settings();
    }

    std::filesystem::path saved_dir_;
    std::filesystem::path dir_;
};

TEST_F(SettingsFileTest, EachSideTakesItsOwnKeysFromTheOneFile) {
    write(R"({"download_timeout_seconds": 3.5, "ad_config_endpoint": "https://ads.example",
              "store_host": "https://store.example", "package_id": "com.example.flight",
              "developer_id": "Example", "social_page": "https://social.example"})");
    reload();
    EXPECT_DOUBLE_EQ(av::settings().download_timeout_seconds, 3.5);
    const game::GameSettings& s = game::game_settings();
    EXPECT_EQ(s.ad_config_endpoint, "https://ads.example");
    EXPECT_EQ(s.store_host, "https://store.example");
    EXPECT_EQ(s.package_id, "com.example.flight");
    EXPECT_EQ(s.developer_id, "Example");
    EXPECT_EQ(s.social_page, "https://social.example");
}

TEST_F(SettingsFileTest, MissingWrongOrMalformedEntriesKeepTheDefaults) {
    const game::GameSettings defaults;
    const av::Settings engine_defaults;
    struct Case {
        const char* name;
        const char* text;  // null: no file
        bool logged;
    };
    // Entries of the wrong type fall back to the defaults silently, while a time-out of 0 or a
    // file that is no JSON object also logs a line.
    for (const Case& c : {Case{"no file", nullptr, false},
                          Case{"wrong types", R"({"package_id": 7, "ad_config_endpoint": []})", false},
                          Case{"a time-out of 0", R"({"download_timeout_seconds": 0})", true},
                          Case{"not an object", "[1, 2]", true},
                          Case{"not JSON", "{\"package_id\": ", true}}) {
        SCOPED_TRACE(c.name);
        // Without this, a later case could read the file of the one before.
        std::filesystem::remove(dir_ / "settings.json");
        if (c.text) write(c.text);
        // The log keeps the lines of earlier cases, so both checks below look only at what was
        // added from here on.
        const std::size_t from = av::log().lines().size();
        reload();
        EXPECT_DOUBLE_EQ(av::settings().download_timeout_seconds, engine_defaults.download_timeout_seconds);
        EXPECT_EQ(game::game_settings().package_id, defaults.package_id);
        EXPECT_EQ(game::game_settings().ad_config_endpoint, defaults.ad_config_endpoint);
        const std::size_t lines = av::log().lines().size() - from;
        // Two readers go through the file, yet a malformed one must be reported once and not once
        // per reader.
        EXPECT_EQ(lines, c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(av::log().contains("SETTINGS: settings.json: ", from));
        }
    }
}

}  // namespace
