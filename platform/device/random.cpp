#include "platform/device/random.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace av {

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::set_seed(std::uint64_t seed) { engine_.seed(seed); }

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 bits, a float's precision, spread over [0, 1] with both ends reachable.
    constexpr double kTop = (1u << 24) - 1;
    const double unit = static_cast<double>(engine_() >> 40) / kTop;
    // In double so that even -FLT_MAX..FLT_MAX does not overflow; the clamp
    // catches rounding past a bound.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
    return std::clamp(static_cast<float>(value), min, max);
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // The lowest (2^64 mod span) draws would make small results likelier; skip them.
    const std::uint64_t skip = (std::numeric_limits<std::uint64_t>::max() - span + 1) % span;
    std::uint64_t draw = engine_();
    while (draw < skip) draw = engine_();
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

}  // namespace av
