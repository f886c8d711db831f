#pragma once
// The window mode: the game played in a window at the display's pace.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/prefs/prefs.h"
#include "platform/render/graphics_preset.h"

namespace av::app {

struct WindowRun {
    std::string scene;  // empty: from build index 0
    /// Off: the frames follow each other as fast as they are drawn (no vsync, no pacing).
    bool frame_cap = true;
    std::optional<glm::ivec2> size;  // the window's size; default 1280x720
    std::optional<GraphicsPreset> preset;  // none: the stored one, else Auto
    /// Scenario paths and values, set once the first scene has run for 1 s.
    std::vector<std::pair<std::string, nlohmann::json>> field_values;
    /// A WAV file to record the sound to (AudioOut) instead of playing it; empty: played.
    std::string audio_out;
    /// Where every level run is recorded (FlightRecorder); empty: not recorded.
    std::filesystem::path replays_folder;
};

/// Runs until the window is closed or the game quits. Returns the process exit code.
int run_window(const WindowRun& run, std::unique_ptr<Prefs> prefs);

}  // namespace av::app
