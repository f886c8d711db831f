#pragma once
// Graphics presets: how much of the picture is drawn, for machines from a
// software renderer on two cores up. A preset changes what is drawn and how
// finely, never what is simulated.
//
//   High    everything: the sky dome, shaded water, the full view, fine shapes
//   Medium  the sky dome; water as a plain surface; 3/4 of the view; coarser shapes
//   Low     the sky as the clear colour; plain water; half the view; coarser shapes;
//           no shadings over the screen (the menu's vignette)
//   Auto    High on a graphics card; on a software renderer Low below 8 cores, else Medium

#include <optional>
#include <string>
#include <string_view>

namespace av {

enum class GraphicsPreset { Auto, Low, Medium, High };

/// What the scene pass draws.
struct DrawQuality {
    bool sky_dome = true;       // false: the sky is the clear colour (the sky's horizon colour)
    bool water_shading = true;  // false: water is a plain lit surface of its colour
    float view_distance = 1.0f; // scale on the fog's distances; shapes past the fog are left out
    int detail_coarser = 0;     // round shapes drawn this many details coarser (0 to 2)
    bool screen_shading = true; // false: images marked as a shading (Image::shading) are not drawn
};

/// "auto", "low", "medium", "high".
std::string_view preset_name(GraphicsPreset preset);
/// The preset of a name (as preset_name gives, in any case); nullopt for another text.
std::optional<GraphicsPreset> preset_from_name(std::string_view name);
/// The preset Auto stands for with this renderer and these usable cores.
GraphicsPreset auto_preset(bool software_renderer, unsigned cores);
/// The quality of Low, Medium or High (Auto: High's).
DrawQuality draw_quality_of(GraphicsPreset preset);

}  // namespace av
