#pragma once
// The screenshot mode: a window-mode frame written to a PNG image. Frames run
// at a fixed frame time, so the same command gives the same image. Needs no
// display: with none, SDL's offscreen video driver still gives an OpenGL
// context (Mesa's llvmpipe).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/replay/replay_view.h"
#include "platform/render/graphics_preset.h"

namespace av::app {

struct ScreenshotOptions {
    std::string file;                       // the PNG to write
    std::optional<double> at;               // seconds of game time before the frame
    std::string scene;                      // the first scene (empty: as the window mode); not with a scenario
    std::string scenario_file;              // a scenario whose steps run first (empty: none)
    std::optional<std::string> prefs_path;  // the preference file; none: a store in memory
    std::string audio_out;                  // a WAV file to record the mix to (AudioOut); empty: none
    std::optional<GraphicsPreset> preset;   // none: High, so that the same command gives the same image
    std::string replay_file;                // a flight recording to play to `at` (default: its end); empty: none
    ReplayCamera camera = ReplayCamera::Chase;  // the replay's view
    std::optional<glm::ivec2> size;         // the image's size, also over a scenario's "screen"; none: 1280 x 720
};

/// Without a scenario: runs `at` seconds of 1/60 s frames (at least one) from
/// `scene` with no input and draws the last one. With a scenario: sets up as
/// the file says, runs its steps, and draws the frame after the last step, or
/// with `at` the frame after `at` seconds of its frame time (running on
/// without input when the steps end sooner). The image is the screen's size:
/// `size` when given (over the scenario's "screen"), else the scenario's, else
/// 1280 × 720; a replay keeps the screen it was recorded on. Returns the
/// process exit code: 2 when no image was written, else the scenario's (1 when
/// one of its expectations failed).
int run_screenshot(const ScreenshotOptions& options);

/// Writes RGBA pixels (rows from the top) as a PNG image; false when the file cannot be written.
bool write_png(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace av::app
