#pragma once
// A hidden 1280 × 720 window with its OpenGL context, for tests of what runs
// in a window: on SDL's offscreen driver where there is no display.

#include <cstdlib>
#include <memory>

#include "platform/window/window.h"

namespace test_support {

/// SDL's offscreen driver where there is no display, for windows a test opens itself.
inline void use_offscreen_where_no_display() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

inline std::unique_ptr<av::Window> open_hidden_window() {
    use_offscreen_where_no_display();
    return std::make_unique<av::Window>(av::WindowOptions{"test", 1280, 720, true, false});
}

}  // namespace test_support
