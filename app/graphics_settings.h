#pragma once
// The graphics preset a run draws with: chosen on the command line, else the
// one stored in the preferences, else Auto; Auto picked by the renderer and
// the cores, and the choice written to the log.

#include <optional>
#include <string_view>

#include "game/common/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/render/graphics_preset.h"
#include "platform/render/renderer_identity.h"

namespace av::app {

/// The preference holding the preset's name ("auto", "low", "medium", "high").
inline constexpr std::string_view kGraphicsPresetKey = game::pref::graphics_preset.name;

/// Low, Medium or High for this run (never Auto), logged with where it came from.
/// Auto goes by what draws and the usable cores; a renderer the browser hides
/// counts as a graphics card, as nothing says otherwise.
GraphicsPreset resolve_graphics_preset(const Prefs& prefs, std::optional<GraphicsPreset> chosen,
                                       const RendererIdentity& renderer, unsigned cores);

}  // namespace av::app
