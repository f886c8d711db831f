#pragma once
// Interpolation as the game's components use it, with the factor clamped to
// 0..1. Per-frame smoothing is written lerp(current, target, k * dt).

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

namespace game {

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// a + (b − a) × t, t clamped to 0..1.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

inline glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

/// `degrees` wrapped into −180..180.
inline float wrap_angle(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

/// Angle interpolation in degrees along the shorter arc.
inline float lerp_angle(float a, float b, float t) { return a + wrap_angle(b - a) * clamp01(t); }

}  // namespace game
