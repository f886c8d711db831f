/*
 * Settles which graphics preset a run uses and logs the reason. A choice passed in wins over the
 * stored one, and Auto from either source is resolved at the end, so a concrete preset is logged.
 */
#include "app/graphics_settings.h"

#include <string>

#include "platform/log/log.h"

namespace av::app {

namespace {

// Software is tested first, so a renderer that is both software and hidden is reported as
// software.
std::string renderer_kind(const RendererIdentity& renderer) {
    if (renderer.software) return "software renderer";
    return renderer.hidden ? "renderer hidden by the browser, taken for a graphics card" : "graphics card";
}

}  // namespace

GraphicsPreset resolve_graphics_preset(const Prefs& prefs, std::optional<GraphicsPreset> chosen,
                                       const RendererIdentity& renderer, unsigned cores) {
    std::string source = "the command line";
    if (!chosen) {
        source = "the preferences";
        const std::string stored = prefs.get_string(kGraphicsPresetKey);
        chosen = preset_from_name(stored);
        if (!chosen) {
            // An empty string falls back to Auto silently; only an unknown name is worth a log
            // line.
            if (!stored.empty()) {
                log().write("RENDER: the stored graphics preset \"" + stored + "\" is none of auto, low, medium, high; using auto");
            }
            chosen = GraphicsPreset::Auto;
        }
    }
    GraphicsPreset preset = *chosen;
    std::string why = "from " + source;
    // An explicit "auto" on the command line also lands here, and so overrides a stored "low".
    if (preset == GraphicsPreset::Auto) {
        preset = auto_preset(renderer.software, cores);
        why = "auto: " + renderer_kind(renderer) + ", " + std::to_string(cores) + (cores == 1 ? " core" : " cores");
    }
    log().write("RENDER: graphics preset " + std::string(preset_name(preset)) + " (" + why + ")");
    return preset;
}

}  // namespace av::app
