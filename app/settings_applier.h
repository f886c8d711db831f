#pragma once
// The player's settings (the preference store) applied to the window, the
// renderer, the sound and the desktop controls: read at start-up and again
// every frame, so that a change made on the settings screen shows at once.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/audio/audio_engine.h"
#include "platform/prefs/prefs.h"
#include "platform/render/graphics_preset.h"
#include "platform/window/desktop_input.h"
#include "platform/window/window.h"

namespace av::app {

class WindowSession;

/// The window the stored settings open: full screen or not, and the windowed
/// size (`chosen` from the command line wins over the stored one).
WindowOptions window_options_from(const Prefs& prefs, std::optional<glm::ivec2> chosen);

/// The master volume as the listener volume; music and effects as the mix's groups.
void apply_sound_settings(const Prefs& prefs, AudioEngine& audio);
/// Stick sensitivity, inverted pitch and the key bindings; `key_faults` gets
/// a line for each stored key binding that was not used.
void apply_control_settings(const Prefs& prefs, DesktopInput& input, std::vector<std::string>& key_faults);

class SettingsApplier {
public:
    /// `preset` from the command line holds until the stored preset is changed.
    SettingsApplier(WindowSession& session, std::optional<GraphicsPreset> preset);
    /// Follows what changed in the store since the last call.
    void apply();

private:
    WindowSession& session_;
    std::optional<GraphicsPreset> chosen_;
    std::string preset_;       // the stored preset as last applied; empty before the first
    std::string window_mode_;  // the same for the window mode
    std::string window_size_;
    std::vector<std::string> key_faults_;  // logged once each while they last
    bool first_ = true;
};

}  // namespace av::app
