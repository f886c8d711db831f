#pragma once
// The window mode: the game played in a window at the display's pace.

#include <memory>
#include <string>

#include "platform/prefs/prefs.h"

namespace av::app {

/// Runs until the window is closed or the game quits. `scene` empty: from
/// build index 0. Without `frame_cap` the frames follow each other as fast as
/// they are drawn (no vsync, no pacing). Returns the process exit code.
int run_window(const std::string& scene, std::unique_ptr<Prefs> prefs, bool frame_cap);

}  // namespace av::app
