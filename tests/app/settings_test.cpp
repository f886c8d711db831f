// The player's settings: kept in the preference file from one run to the
// next, read back into range, and what the window run makes of them.

#include "app/settings_applier.h"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/services.h"
#include "app/window_session.h"
#include "game/common/key_bindings.h"
#include "game/common/pref_keys.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "tests/support/hidden_window.h"
#include "tests/support/run_executable.h"

namespace av::app {
namespace {

namespace fs = std::filesystem;

std::string test_file(const std::string& path) { return std::string(AEROVELT_TEST_DIR) + "/" + path; }

// One run changes every row of the settings page, or keys of the key
// bindings; a second run on the same preference file shows what the first
// one chose (and the keys' reset).
TEST(Settings, SurviveARestart) {
    for (const auto& [changes, read_back] : {std::pair{"scenarios/settings_screen_keeps_values.json", "app/settings/read_back.json"},
                                             std::pair{"scenarios/settings_keys_rebind.json", "app/settings/keys_read_back.json"}}) {
        SCOPED_TRACE(changes);
        const fs::path prefs = fs::temp_directory_path() / ("aerovelt_settings_test_" + std::to_string(::getpid()) + ".sqlite3");
        fs::remove(prefs);
        const auto first = test_support::run_aerovelt("--scenario " + test_file(changes) + " --prefs " + prefs.string());
        ASSERT_EQ(first.exit_code, 0) << first.output;
        const auto second = test_support::run_aerovelt("--scenario " + test_file(read_back) + " --prefs " + prefs.string());
        EXPECT_EQ(second.exit_code, 0) << second.output;
        EXPECT_NE(second.output.find(" 0 failed"), std::string::npos) << second.output;
        fs::remove(prefs);
    }
}

// A key put on another action works that action from then on, and the key
// it took the place of works nothing; what the window run applies each frame.
TEST(Settings, AReboundKeyWorksItsActionAndTheOldKeyNoLonger) {
    const std::unique_ptr<Window> window = test_support::open_hidden_window();
    StandaloneWorld world;
    DesktopInput input(*window, game_controls());
    world.add_system(SystemSlot::Input, input);
    Button& gear = world.create_object("GearButton").add_component<Button>();
    Slider& throttle = world.create_object("Bar", &world.create_object("Throttle")).add_component<Slider>();

    struct Case {
        const char* action;
        const char* key;
        SDL_Keycode new_key, old_key;
        std::function<bool()> works;  // while the key is held
    };
    const Case cases[] = {
        {"gear", "J", SDLK_j, SDLK_g, [&] { return gear.is_pressed(); }},
        {"stick_up", "I", SDLK_i, SDLK_UP, [&] { return world.input().axis("Vertical") > 0.5f; }},
        {"throttle_up", "Home", SDLK_HOME, SDLK_PAGEUP, [&] { return throttle.value() > 0.1f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::vector<std::string> faults;
        game::keys::rebind(world.prefs(), *game::keys::find_action(c.action), 0, c.key);
        apply_control_settings(world.prefs(), input, faults);
        EXPECT_TRUE(faults.empty());
        for (const auto& [key, should_work] : {std::pair{c.old_key, false}, std::pair{c.new_key, true}}) {
            throttle.set_value(0.0f);
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = key;
            input.handle(e);
            for (int i = 0; i < 20; ++i) world.step(1.0f / 60.0f);
            EXPECT_EQ(c.works(), should_work) << SDL_GetKeyName(key);
            e.type = SDL_KEYUP;
            input.handle(e);
            for (int i = 0; i < 20; ++i) world.step(1.0f / 60.0f);
        }
    }
    world.remove_system(input);
}

// The window run applies the settings every frame; a stored key that is no
// key says so in one line, not one a frame, and its default works meanwhile.
TEST(Settings, ABadStoredKeyIsLoggedOnceAndItsDefaultBound) {
    auto prefs = std::make_unique<Prefs>();
    prefs->set_string("key_gear", "Gx");
    WindowOptions options;
    options.hidden = true;
    test_support::use_offscreen_where_no_display();
    WindowSession session(std::move(prefs), options, true);
    SettingsApplier applier(session, std::nullopt);
    const std::size_t from = log().lines().size();
    for (int i = 0; i < 3; ++i) applier.apply();
    const auto& lines = log().lines();
    EXPECT_EQ(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                            [](const std::string& l) { return l.find("\"key_gear\" holds \"Gx\"") != std::string::npos; }),
              1);
    Button& gear = session.world().create_object("GearButton").add_component<Button>();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_g;
    session.input()->handle(e);
    session.world().step(1.0f / 60.0f);
    EXPECT_TRUE(gear.is_pressed());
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
