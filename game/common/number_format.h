#pragma once
// Numbers as the labels show them.

#include <cmath>
#include <cstdio>
#include <string>

namespace game {

/// A number with a pattern of `digits` zeros ("000"): rounded half away from
/// zero, at least `digits` digits, zero-padded, with a leading minus when negative.
inline std::string zero_padded(float value, std::size_t digits) {
    const long long n = std::llround(value);
    std::string text = std::to_string(n < 0 ? -n : n);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return n < 0 ? "-" + text : text;
}

/// `value` rounded to a whole number, halves to the even neighbour (2.5 → 2,
/// 3.5 → 4, −2.5 → −2). NaN and infinities come back unchanged.
inline float round_half_even(float value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(static_cast<double>(value));
    const double fraction = static_cast<double>(value) - below;  // exact: a float fits a double's mantissa
    if (fraction < 0.5) return static_cast<float>(below);
    if (fraction > 0.5) return static_cast<float>(below + 1.0);
    return static_cast<float>(std::fmod(below, 2.0) == 0.0 ? below : below + 1.0);
}

/// A whole number as plain decimal text ("60", "-3"), without grouping;
/// negative zero shows as "0".
inline std::string whole_number_text(float value) {
    char text[64];  // the largest float has 39 digits
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value == 0.0f ? 0.0f : value));
    return text;
}

}  // namespace game
