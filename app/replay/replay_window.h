#pragma once
// `aerovelt --replay FILE`: a recording played back in the window, with the
// recording as the only input and its preferences in a store in memory (the
// player's own store is not touched). Keys: Space or P pause, 1–5 speed
// (0.25×, 0.5×, 1×, 2×, 4×), Left / Right ten seconds back / on (a seek back
// plays the run again from the start, undrawn), C the next camera (chase,
// cockpit, orbit; drag with the mouse to turn the orbit), Escape or closing
// the window quits. The window's title shows the time, speed and camera;
// the end of the run is checked against the recording and printed.

#include <optional>
#include <string>

#include "app/replay/replay_view.h"
#include "platform/render/graphics_preset.h"

namespace av::app {

struct ReplayWindowRun {
    std::string file;
    ReplayCamera camera = ReplayCamera::Chase;
    std::optional<GraphicsPreset> preset;
};

/// Returns the process exit code: 2 for a file that cannot be replayed or no window, else 0.
int run_replay_window(const ReplayWindowRun& run);

}  // namespace av::app
