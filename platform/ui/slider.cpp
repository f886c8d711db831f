/*
 * Keeps a slider's stored value apart from the range it is read in: low() and high() put the two
 * bounds in order, and value() and normalized_value() work from them at each read.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace av {
namespace {

float or_default(float v, float fallback) { return std::isnan(v) ? fallback : v; }

}  // namespace

float Slider::low() const { return std::min(or_default(min_value, 0.0f), or_default(max_value, 1.0f)); }

float Slider::high() const { return std::max(or_default(min_value, 0.0f), or_default(max_value, 1.0f)); }

float Slider::value() const {
    const float lo = low();
    if (std::isnan(value_)) return lo;
    return std::clamp(value_, lo, high());
}

float Slider::normalized_value() const {
    const float lo = low();
    const float span = high() - lo;
    // Written negated so that a NaN span, as from two equal infinite bounds, gives 0 too.
    if (!(span > 0.0f) || !std::isfinite(span)) return 0.0f;
    return std::clamp((value() - lo) / span, 0.0f, 1.0f);
}

void Slider::bind(Binder<Slider>& b) {
    b.property("value", &Slider::value, &Slider::set_value);
    b.field("min_value", &Slider::min_value);
    b.field("max_value", &Slider::max_value);
    b.method("set_value", &Slider::set_value);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Slider, "Slider")
