#pragma once
// The screenshot mode: the window mode's frame after a given time, written to
// a PNG image. Frames run at a fixed 1/60 s without input, so the same
// command gives the same image. Needs no display: with none, SDL's offscreen
// video driver still gives an OpenGL context (Mesa's llvmpipe).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"

namespace av::app {

/// Runs `at` seconds of frames (at least one) from `scene` (empty: as the
/// window mode), draws the last one at 1280 × 720 and writes it to `file`.
/// Returns the process exit code.
int run_screenshot(const std::string& file, double at, const std::string& scene, std::unique_ptr<Prefs> prefs);

/// Writes RGBA pixels (rows from the top) as a PNG image; false when the file cannot be written.
bool write_png(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace av::app
