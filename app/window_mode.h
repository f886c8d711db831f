#pragma once
// The window mode: the game played in a window at the display's pace.

#include <memory>
#include <string>

#include "platform/prefs/prefs.h"

namespace av::app {

/// Runs until the window is closed or the game quits. `scene` empty: from
/// build index 0. Without `frame_cap` the frames follow each other as fast as
/// they are drawn (no vsync, no pacing). With `audio_out` the sound is
/// recorded to that WAV file (AudioOut) instead of played. Returns the process exit code.
int run_window(const std::string& scene, std::unique_ptr<Prefs> prefs, bool frame_cap, const std::string& audio_out = {});

}  // namespace av::app
