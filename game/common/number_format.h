#pragma once
// Numbers as the labels show them.

#include <cmath>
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

}  // namespace game
