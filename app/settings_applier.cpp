/*
 * Carries the stored preferences over to the window, the renderer, the sound and the desktop
 * controls. window_options_from serves the opening of the window; after that
 * SettingsApplier::apply is called each frame, compares preset, window mode and size with those of
 * its last call and acts on differences, while volumes and controls are set again every time.
 */
#include "app/settings_applier.h"

#include <algorithm>

#include "app/graphics_settings.h"
#include "app/options.h"
#include "app/window_session.h"
#include "game/common/key_bindings.h"
#include "game/common/pref_keys.h"
#include "platform/window/cores.h"
#include "platform/log/log.h"

namespace av::app {
namespace {

// Converts before dividing, so a stored 85 gives 0.85 and not an integer 0.
float percent(const Prefs& prefs, const game::pref::RangedKey& key) {
    return static_cast<float>(game::pref::get(prefs, key)) / 100.0f;
}

}  // namespace

WindowOptions window_options_from(const Prefs& prefs, std::optional<glm::ivec2> chosen) {
    WindowOptions options;
    const glm::ivec2 size = chosen ? *chosen : *parse_size(game::pref::get(prefs, game::pref::window_size));
    options.width = size.x;
    options.height = size.y;
    // Any stored mode other than "fullscreen" opens a window.
    options.fullscreen = game::pref::get(prefs, game::pref::window_mode) == "fullscreen";
    return options;
}

void apply_sound_settings(const Prefs& prefs, AudioEngine& audio) {
    audio.set_listener_volume(percent(prefs, game::pref::master_volume));
    audio.set_group_volumes(percent(prefs, game::pref::music_volume), percent(prefs, game::pref::effects_volume));
}

void apply_control_settings(const Prefs& prefs, DesktopInput& input, std::vector<std::string>& key_faults) {
    input.set_stick_tuning(percent(prefs, game::pref::stick_sensitivity), game::pref::get(prefs, game::pref::invert_pitch) == 1);
    input.set_key_bindings(game::keys::key_bindings(prefs, &key_faults));
}

SettingsApplier::SettingsApplier(WindowSession& session, std::optional<GraphicsPreset> preset)
    : session_(session), chosen_(preset) {}

void SettingsApplier::apply() {
    World& world = session_.world();
    const Prefs& prefs = world.prefs();
    const std::string preset = game::pref::get(prefs, game::pref::graphics_preset);
    // The first call sets the quality even without a change, so that a preset from the command
    // line takes effect.
    if (first_ || preset != preset_) {
        // A change on the settings screen outranks the command line from then on.
        if (!first_) chosen_.reset();
        session_.renderer().set_quality(draw_quality_of(
            resolve_graphics_preset(prefs, chosen_, session_.renderer().identity(), usable_cores())));
        preset_ = preset;
    }
    const std::string mode = game::pref::get(prefs, game::pref::window_mode);
    const std::string size = game::pref::get(prefs, game::pref::window_size);
    // The first call only notes size and mode, since the window was opened with its options
    // already. A size from the command line therefore holds until the stored one changes. Size
    // goes before mode, so the new windowed size is set when both change at once.
    if (!first_ && size != window_size_) {
        session_.window().set_windowed_size(*parse_size(size));
        log().write("APP: window size " + size);
    }
    if (!first_ && mode != window_mode_) {
        if (session_.window().set_fullscreen(mode == "fullscreen")) {
            log().write("APP: window mode " + mode);
        } else {
            log().write(std::string("APP: no full screen: the display's size is unknown (") + SDL_GetError() + ")");
        }
    }
    // Noted even when full screen failed, so the attempt and its log line are not repeated every
    // frame.
    window_mode_ = mode;
    window_size_ = size;
    first_ = false;
    apply_sound_settings(prefs, world.audio());
    // A session may have no desktop input, and then there are no controls to set.
    if (DesktopInput* input = session_.input()) {
        std::vector<std::string> faults;
        apply_control_settings(prefs, *input, faults);
        for (const std::string& f : faults) {
            // Logs only faults absent from the previous call: one that lasts 100 frames gives one
            // line, and one that goes away and returns is logged again.
            if (std::find(key_faults_.begin(), key_faults_.end(), f) == key_faults_.end()) log().write(f);
        }
        key_faults_ = std::move(faults);
    }
}

}  // namespace av::app
