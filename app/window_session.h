#pragma once
// The game in a window: the runtime, the window with its OpenGL context, the
// renderer with the ads drawn over the game and (for play) desktop input,
// wired into one world. Shared by the window mode and the screenshot mode.

#include <memory>
#include <string>

#include "app/ad_overlay.h"
#include "app/runtime.h"
#include "platform/render/renderer.h"
#include "platform/window/desktop_input.h"
#include "platform/window/window.h"

namespace av::app {

/// The game's names for the desktop controls: its stick and throttle (the keys
/// come from the settings, see settings_applier.h).
DesktopControls game_controls();

class WindowSession {
public:
    /// Throws WindowError when no window or context can be had.
    WindowSession(std::unique_ptr<Prefs> prefs, const WindowOptions& options, bool desktop_input);
    ~WindowSession();

    Runtime& runtime() { return runtime_; }
    World& world() { return runtime_.world(); }
    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    /// Null without desktop input.
    DesktopInput* input() { return input_.get(); }
    /// Draws the simulated ads no more. A replay's ad networks are not the
    /// run's (its ad events come from the recording), so what they would show
    /// is not what the player saw.
    void stop_drawing_ads() { ads_.reset(); }

    /// Loads `scene` when it is given; else build index 0, falling back to
    /// "Splash" and then "Menu" (with one log line) when that does not load.
    /// Returns an error text, empty on success.
    std::string load_first_scene(const std::string& scene);

private:
    Runtime runtime_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<AdOverlay> ads_;  // over the renderer and the input, so it goes first
};

}  // namespace av::app
