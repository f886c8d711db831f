#pragma once
// An image: a sprite tinted by a colour, optionally filled only in part (a
// fuel gauge, the splash progress bar). Drawn by the renderer in window mode;
// its enable switch is the component's enabled flag.
//
// Scene file: {"class": "Image", "fields": {"sprite": "fuel_bar", "color": [1, 1, 1, 1],
//              "fill_method": "horizontal", "fill": 0.5}}

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/registry.h"

namespace av {

class Image : public Component {
public:
    /// How a partial fill is drawn. In scene files: "none", "horizontal", "vertical", "radial360".
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    /// The image resource's name (empty: a plain rectangle of `color`).
    std::string sprite;
    /// Tint, RGBA in 0..1.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    FillMethod fill_method = FillMethod::None;
    /// A shading laid over the picture (a vignette) rather than something to
    /// read: left out by the presets that draw the fewest pixels.
    bool shading = false;

    /// Fill amount, always within 0..1 (1: whole image).
    float fill() const { return fill_; }
    /// Clamps into 0..1; NaN sets 0.
    void set_fill(float amount);

    static void bind(Binder<Image>& b);

private:
    float fill_ = 1.0f;
};

const char* fill_method_name(Image::FillMethod method);

/// Fill methods are written by name in scene files.
template <>
struct FieldCodec<Image::FillMethod> {
    static const char* type_name() { return "fill method"; }
    static nlohmann::json to_json(Image::FillMethod v) { return fill_method_name(v); }
    static std::string from_json(const nlohmann::json& j, Image::FillMethod& out, const RefResolver&);
    static RefTarget target(Image::FillMethod, int) { return {}; }
};

}  // namespace av
