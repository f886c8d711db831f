#pragma once
// A slider: a value within a range (the throttle). Drawn by the renderer in
// window mode; the input layer moves it with set_value.
//
// The value is clamped when it is read, not when it is stored, so that a
// scene file may set "value", "min_value" and "max_value" in any order (and a
// template may set the range while the instance sets the value) and every
// reader — game code, the scenario runner, the renderer — still sees a value
// inside the range. A range whose minimum lies above its maximum spans both
// ends, as if they were swapped; a NaN bound falls back to its default.

#include "platform/core/registry.h"

namespace av {

class Slider : public Component {
public:
    float min_value = 0.0f;
    float max_value = 1.0f;

    /// The value, inside [low(), high()].
    float value() const;
    /// Sets the value; read back clamped into the range (NaN reads as the low end).
    void set_value(float v) { value_ = v; }
    /// The lower and upper end of the range (min_value and max_value, ordered).
    float low() const;
    float high() const;
    /// Where the value lies in the range: 0 at the low end, 1 at the high end
    /// (0 for an empty or unbounded range).
    float normalized_value() const;

    static void bind(Binder<Slider>& b);

private:
    float value_ = 0.0f;  // as set; value() clamps
};

}  // namespace av
