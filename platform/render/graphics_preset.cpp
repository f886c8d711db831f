/*
 * Maps presets to names and back, picks one for the machine, and turns a preset into draw
 * settings.
 */
#include "platform/render/graphics_preset.h"

#include <algorithm>
#include <cctype>

namespace av {

std::string_view preset_name(GraphicsPreset preset) {
    switch (preset) {
        case GraphicsPreset::Low: return "low";
        case GraphicsPreset::Medium: return "medium";
        case GraphicsPreset::High: return "high";
        case GraphicsPreset::Auto: break;
    }
    return "auto";
}

std::optional<GraphicsPreset> preset_from_name(std::string_view name) {
    std::string lower(name);
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // may have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (GraphicsPreset p : {GraphicsPreset::Auto, GraphicsPreset::Low, GraphicsPreset::Medium, GraphicsPreset::High}) {
        if (lower == preset_name(p)) return p;
    }
    return std::nullopt;
}

GraphicsPreset auto_preset(bool software_renderer, unsigned cores) {
    if (!software_renderer) return GraphicsPreset::High;
    // 7 cores give Low, 8 give Medium; a count of 0 gives Low.
    return cores < 8 ? GraphicsPreset::Low : GraphicsPreset::Medium;
}

DrawQuality draw_quality_of(GraphicsPreset preset) {
    switch (preset) {
        // Values follow the order of DrawQuality's fields: here no dome, plain water, half the
        // view, one detail coarser, no screen shading.
        case GraphicsPreset::Low: return {false, false, 0.5f, 1, false};
        case GraphicsPreset::Medium: return {true, false, 0.75f, 1, true};
        case GraphicsPreset::High:
        case GraphicsPreset::Auto: break;
    }
    return {};
}

}  // namespace av
