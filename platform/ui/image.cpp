/*
 * Keeps an image's fill amount within range and translates fill methods to and from their
 * scene-file names. Reading a name compares it with what fill_method_name() gives for each listed
 * method, so each spelling is written once for both directions.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace av {
namespace {

// The methods from_json() can recognise: a new enumerator needs an entry here as well as a case in
// fill_method_name().
constexpr Image::FillMethod kFillMethods[] = {Image::FillMethod::None, Image::FillMethod::Horizontal,
                                              Image::FillMethod::Vertical, Image::FillMethod::Radial360};

}  // namespace

const char* fill_method_name(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::None: return "none";
        case Image::FillMethod::Horizontal: return "horizontal";
        case Image::FillMethod::Vertical: return "vertical";
        case Image::FillMethod::Radial360: return "radial360";
    }
    return "none";
}

std::string FieldCodec<Image::FillMethod>::from_json(const nlohmann::json& j, Image::FillMethod& out,
                                                     const RefResolver&) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (Image::FillMethod m : kFillMethods) {
            if (name == fill_method_name(m)) {
                out = m;
                return {};
            }
        }
    }
    // Reached for a non-string as well as an unknown name; out is left unchanged.
    return detail::expected("a fill method (\"none\", \"horizontal\", \"vertical\" or \"radial360\")", j);
}

// NaN needs its own test, because clamp's comparisons are all false for it and would let it
// through.
void Image::set_fill(float amount) { fill_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::bind(Binder<Image>& b) {
    // Bound through the setter, so amounts from a scene file are clamped too.
    b.property("fill", &Image::fill, &Image::set_fill);
    b.field("sprite", &Image::sprite);
    b.field("color", &Image::color);
    b.field("fill_method", &Image::fill_method);
    b.field("shading", &Image::shading);
    b.method("set_fill", &Image::set_fill);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Image, "Image")
