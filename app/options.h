#pragma once
// Command-line options of the aerovelt executable.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/replay/replay_view.h"

#include "platform/render/graphics_preset.h"

namespace av::app {

enum class Mode { Window, Headless, Scenario, Screenshot, Replay, ReplayWindow, Help };

struct Options {
    Mode mode = Mode::Window;
    std::string scene;                 // --scene NAME|INDEX (headless, window, screenshot)
    std::optional<double> seconds;     // --seconds S (headless; default: until the process is stopped)
    float frame_time = 1.0f / 60.0f;   // --frame-time T (headless)
    std::string scenario_file;         // --scenario FILE (alone, or with --screenshot)
    bool progress = false;             // --progress (with --scenario): print the flight's progress
    std::string screenshot_file;       // --screenshot FILE
    std::optional<double> at;          // --at S (screenshot; optional with --scenario)
    std::optional<std::string> prefs_path;  // --prefs PATH
    std::optional<std::string> content_dir; // --content DIR
    std::optional<std::string> ad_config;   // --ad-config URL
    bool frame_cap = true;             // off with --no-frame-cap (window): no vsync, no 60 fps pacing
    std::string audio_out;             // --audio-out FILE (scenario, screenshot, window): record the mix
    std::optional<glm::ivec2> size;    // --size WxH (window): the window's size
    std::optional<GraphicsPreset> preset;  // --preset NAME (window, screenshot)
    std::string record_file;           // --record FILE (scenario): record the level run to FILE
    std::string replay_file;           // --replay FILE: play a recording (window, --headless, --screenshot)
    ReplayCamera replay_camera = ReplayCamera::Chase;  // --camera NAME (replay in the window or a screenshot)
    bool replay_camera_given = false;
    std::string ghost_file;            // --ghost FILE (scenario): the recording the level's ghost flies
    std::string telemetry_file;        // --telemetry FILE (with --replay): the flight's series as CSV
    /// --set PATH=VALUE (window, repeatable): scenario paths set once the first scene has run 1 s.
    std::vector<std::pair<std::string, nlohmann::json>> field_values;
};

/// Parses the arguments after the program name; an error text on bad input.
struct ParseResult {
    Options options;
    std::string error;
};
ParseResult parse_options(const std::vector<std::string>& args);

/// "WxH" with both sides 1 to 16384; nullopt otherwise.
std::optional<glm::ivec2> parse_size(const std::string& text);

/// The --help text.
std::string usage();

}  // namespace av::app
