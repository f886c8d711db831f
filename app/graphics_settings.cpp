#include "app/graphics_settings.h"

#include <string>

#include "platform/log/log.h"

namespace av::app {

GraphicsPreset resolve_graphics_preset(const Prefs& prefs, std::optional<GraphicsPreset> chosen, bool software_renderer,
                                       unsigned cores) {
    std::string source = "the command line";
    if (!chosen) {
        source = "the preferences";
        const std::string stored = prefs.get_string(kGraphicsPresetKey);
        chosen = preset_from_name(stored);
        if (!chosen) {
            if (!stored.empty()) {
                log().write("RENDER: the stored graphics preset \"" + stored + "\" is none of auto, low, medium, high; using auto");
            }
            chosen = GraphicsPreset::Auto;
        }
    }
    GraphicsPreset preset = *chosen;
    std::string why = "from " + source;
    if (preset == GraphicsPreset::Auto) {
        preset = auto_preset(software_renderer, cores);
        why = std::string("auto: ") + (software_renderer ? "software renderer" : "graphics card") + ", " +
              std::to_string(cores) + (cores == 1 ? " core" : " cores");
    }
    log().write("RENDER: graphics preset " + std::string(preset_name(preset)) + " (" + why + ")");
    return preset;
}

}  // namespace av::app
