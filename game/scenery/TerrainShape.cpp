/*
 * Fills the TerrainCollider beside it once, at creation, with a square grid of heights. on_created
 * turns each grid sample into a position and asks height_at, which stacks base height, value noise
 * and hills, then levels the pads. Pads come last so that they flatten whatever the earlier layers
 * built. The result depends on the fields alone, so the same data and seed give the same ground.
 */
#include "game/scenery/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log/log.h"
#include "platform/physics/terrain_collider.h"

namespace {

// Unsigned arithmetic wraps, so negative lattice coordinates are fine. Keeping 24 bits lets a
// float hold the value exactly; the result runs from 0 to 1 inclusive.
float hash01(int x, int z, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

// Expects t in 0..1. The slope is zero at both ends, so noise cells and pad edges join without a
// crease.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in −1..1 with two octaves.
float value_noise(float x, float z, int seed) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < 2; ++octave) {
        // Floor, not a plain cast: −0.3 must give cell −1 with fraction 0.7, not cell 0 with a
        // negative fraction.
        const int x0 = static_cast<int>(std::floor(x));
        const int z0 = static_cast<int>(std::floor(z));
        const float fx = smooth(x - static_cast<float>(x0));
        const float fz = smooth(z - static_cast<float>(z0));
        const float a = hash01(x0, z0, seed + octave);
        const float b = hash01(x0 + 1, z0, seed + octave);
        const float c = hash01(x0, z0 + 1, seed + octave);
        const float d = hash01(x0 + 1, z0 + 1, seed + octave);
        const float v = (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
        sum += (v * 2.0f - 1.0f) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        x *= 2.0f;
        z *= 2.0f;
    }
    // The amplitudes add up to 1.5; dividing by them brings the sum back into −1..1.
    return sum / total;
}

}  // namespace

float TerrainShape::height_at(float x, float z) const {
    float h = base_height;
    if (noise_amplitude != 0.0f && noise_scale > 0.0f) h += noise_amplitude * value_noise(x / noise_scale, z / noise_scale, seed);
    for (const glm::vec4& hill : hills) {
        if (hill.z <= 0.0f) continue;
        const float d = std::hypot(x - hill.x, z - hill.y) / hill.z;
        // A raised cosine: the full height at the centre, half of it at half the radius, and zero
        // at the rim, so the hill meets the land smoothly.
        if (d < 1.0f) h += hill.w * 0.5f * (1.0f + std::cos(d * 3.14159265f));
    }
    for (const std::vector<float>& pad : flats) {
        // A pad without exactly five numbers is skipped, which keeps the indexing below in range.
        if (pad.size() != 5) continue;
        const float dx = std::max(0.0f, std::abs(x - pad[0]) - pad[2]);
        const float dz = std::max(0.0f, std::abs(z - pad[1]) - pad[3]);
        const float outside = std::hypot(dx, dz);
        const float blend = flat_blend > 0.0f ? std::clamp(outside / flat_blend, 0.0f, 1.0f) : (outside > 0.0f ? 1.0f : 0.0f);
        // Inside the pad blend is 0 and the pad height wins. With flat_blend 40, a point 20
        // outside keeps half of its difference from the pad. Where pads overlap, the later one
        // acts on the earlier one's result.
        h = pad[4] + (h - pad[4]) * smooth(blend);
    }
    return h;
}

void TerrainShape::on_created() {
    auto* terrain = object().get_component<av::TerrainCollider>();
    if (!terrain) {
        av::log().write("SCENERY: TerrainShape on \"" + object().name() + "\" has no TerrainCollider to shape");
        return;
    }
    const int n = terrain->samples_per_side();
    const glm::vec3 corner = terrain->corner();
    const float scale = terrain->height_scale != 0.0f ? terrain->height_scale : 1.0f;
    std::vector<float> heights(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const float x = corner.x + terrain->width * static_cast<float>(col) / static_cast<float>(n - 1);
            const float z = corner.z + terrain->depth * static_cast<float>(row) / static_cast<float>(n - 1);
            // Heights are stored relative to the corner and in units of height_scale; a zero scale
            // was replaced by 1 to keep this division valid.
            heights[static_cast<std::size_t>(row * n + col)] = (height_at(x, z) - corner.y) / scale;
        }
    }
    terrain->set_heights(std::move(heights));
}

void TerrainShape::bind(av::Binder<TerrainShape>& b) {
    b.field("base_height", &TerrainShape::base_height);
    b.field("noise_amplitude", &TerrainShape::noise_amplitude);
    b.field("noise_scale", &TerrainShape::noise_scale);
    b.field("seed", &TerrainShape::seed);
    b.field("hills", &TerrainShape::hills);
    b.field("flats", &TerrainShape::flats);
    b.field("flat_blend", &TerrainShape::flat_blend);
}

AV_REGISTER_COMPONENT(TerrainShape)
