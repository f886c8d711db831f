// The aerovelt executable: window mode, screenshots, headless mode and the scenario runner.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay/replay_mode.h"
#include "app/replay/replay_window.h"
#include "app/runtime.h"
#include "app/scenario/scenario_runner.h"
#include "app/screenshot.h"
#include "app/window_mode.h"
#include "game/common/game_settings.h"
#include "platform/log/printable.h"
#include "platform/prefs/prefs_file.h"
#include "platform/scenes/content.h"
#include "platform/scenes/settings.h"
#include "platform/scenes/scene_builder.h"

// Parses the options, applies the settings that every mode shares, then hands over to one mode,
// whose result becomes the exit code. Bad options and exceptions caught here give 2.
int main(int argc, char** argv) {
    using namespace av::app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parse_options(args);
    if (!parsed.error.empty()) {
        std::cerr << "aerovelt: " << parsed.error << '\n';
        return 2;
    }
    const Options& o = parsed.options;
    if (o.mode == Mode::Help) {
        std::cout << usage();
        return 0;
    }
    // The settings are loaded again after the directory changes, so that they come from the new
    // one, and before any mode starts using them.
    if (o.content_dir) {
        av::set_content_dir(*o.content_dir);
        av::reload_settings();
        game::reload_game_settings();
    }
    // Has to follow the reload above, so that the address from the command line is the one that
    // stays.
    if (o.ad_config) game::game_settings().ad_config_endpoint = *o.ad_config;

    try {
        switch (o.mode) {
            case Mode::Scenario:
                // The scenario gets the optional path itself rather than an opened store, since
                // without --prefs it works with preferences in memory.
                return run_scenario_file(o.scenario_file, o.prefs_path, std::cout, o.progress, o.audio_out, o.record_file,
                                         o.telemetry_file, o.ghost_file);
            case Mode::Replay:
                return run_replay_headless(o.replay_file, o.telemetry_file, std::cout, std::cerr);
            case Mode::ReplayWindow:
                return run_replay_window({o.replay_file, o.replay_camera, o.preset});
            case Mode::Headless:
                return run_headless(o.scene, o.seconds, o.frame_time,
                                    av::open_prefs_file(o.prefs_path ? std::filesystem::path(*o.prefs_path) : av::default_prefs_path()));
            case Mode::Window:
            {
                // The path is kept in a variable because the replays folder is derived from it:
                // data/prefs.sqlite3 gives data/replays.
                const std::filesystem::path prefs_file =
                    o.prefs_path ? std::filesystem::path(*o.prefs_path) : av::default_prefs_path();
                return run_window({o.scene, o.frame_cap, o.size, o.preset, o.field_values, o.audio_out,
                                   prefs_file.parent_path() / "replays"},
                                  av::open_prefs_file(prefs_file));
            }
            case Mode::Screenshot:
                return run_screenshot({o.screenshot_file, o.at, o.scene, o.scenario_file, o.prefs_path, o.audio_out, o.preset,
                                       o.replay_file, o.replay_camera, o.size});
            // Help was answered before the switch; the case is here so that every mode is listed.
            case Mode::Help:
                break;
        }
    } catch (const av::SceneError& e) {
        std::cerr << "aerovelt: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        // A fault no reader caught: one line and exit 2, never an abort.
        std::cerr << "aerovelt: stopped by an unexpected error: " << av::excerpt(av::escape_controls(e.what()), 400)
                  << '\n';
        return 2;
    }
    return 0;
}
