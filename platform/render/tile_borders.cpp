#include "platform/render/tile_borders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <glm/common.hpp>

namespace av {

namespace {

// Vertices on a line between tiles lie on it to within rounding; the nearest
// others are a cell of the finest detail away.
constexpr float kOnLine = 1e-3f;  // of a tile

}  // namespace

TileBorders::TileBorders(const std::vector<MeshData>& levels, int tiles_per_side) : tiles_(std::max(tiles_per_side, 1)) {
    lo_ = glm::vec3(std::numeric_limits<float>::max());
    hi_ = glm::vec3(std::numeric_limits<float>::lowest());
    for (const MeshData& level : levels) {
        for (const MeshVertex& v : level.vertices) {
            lo_ = glm::min(lo_, v.position);
            hi_ = glm::max(hi_, v.position);
        }
    }
    const auto n = static_cast<std::size_t>(tiles_);
    // One tile, or a mesh with no extent along x or z: no lines between tiles.
    if (n < 2 || !(hi_.x > lo_.x) || !(hi_.z > lo_.z)) return;
    spans_.assign(2 * (n - 1) * n, {});
    for (const MeshData& level : levels) {
        for (std::size_t i = 0; i + 2 < level.indices.size(); i += 3) {
            for (int e = 0; e < 3; ++e) {
                const glm::vec3& a = level.vertices[level.indices[i + e]].position;
                const glm::vec3& b = level.vertices[level.indices[i + (e + 1) % 3]].position;
                Place place;
                if (!place_of(a, b, place)) continue;
                const float ta = place.t(a);
                const float tb = place.t(b);
                const Span span = ta <= tb ? Span{ta, tb, a.y, b.y} : Span{tb, ta, b.y, a.y};
                // A side per tile along the line, each with the spans that reach into it.
                const float inset = kOnLine * (place.along_z ? hi_.z - lo_.z : hi_.x - lo_.x) / static_cast<float>(tiles_);
                const std::size_t last = side_at(span.t1 - inset, place.along_z);
                for (std::size_t s = side_at(span.t0 + inset, place.along_z); s <= last; ++s) {
                    spans_[place.line * n + s].push_back(span);
                }
            }
        }
    }
    // An edge between two triangles of a level came once from each.
    const auto key = [](const Span& s) { return std::tie(s.t0, s.t1, s.y0, s.y1); };
    for (std::vector<Span>& side : spans_) {
        std::sort(side.begin(), side.end(), [&](const Span& a, const Span& b) { return key(a) < key(b); });
        side.erase(std::unique(side.begin(), side.end(), [&](const Span& a, const Span& b) { return key(a) == key(b); }),
                   side.end());
    }
}

bool TileBorders::place_of(const glm::vec3& a, const glm::vec3& b, Place& place) const {
    const auto n = static_cast<std::size_t>(tiles_);
    // The line index k (1 … n − 1) a coordinate lies on, or 0.
    const auto line_at = [&](float v, float lo, float hi) -> std::size_t {
        const float u = (v - lo) / (hi - lo) * static_cast<float>(tiles_);
        const float k = std::round(u);
        if (std::abs(u - k) > kOnLine || k < 1.0f || k > static_cast<float>(tiles_ - 1)) return 0;
        return static_cast<std::size_t>(k);
    };
    const std::size_t xa = line_at(a.x, lo_.x, hi_.x);
    const std::size_t za = line_at(a.z, lo_.z, hi_.z);
    if (xa != 0 && xa == line_at(b.x, lo_.x, hi_.x)) {
        place.line = xa - 1;
        place.along_z = true;
    } else if (za != 0 && za == line_at(b.z, lo_.z, hi_.z)) {
        place.line = n - 1 + za - 1;
        place.along_z = false;
    } else {
        return false;
    }
    place.side = side_at((place.t(a) + place.t(b)) * 0.5f, place.along_z);
    return true;
}

std::size_t TileBorders::side_at(float t, bool along_z) const {
    const float start = along_z ? lo_.z : lo_.x;
    const float length = along_z ? hi_.z - lo_.z : hi_.x - lo_.x;
    return static_cast<std::size_t>(std::clamp(static_cast<int>((t - start) / length * static_cast<float>(tiles_)), 0, tiles_ - 1));
}

bool TileBorders::lowest_at(const std::vector<Span>& spans, float t, float& low) const {
    const float slack = kOnLine * std::max(hi_.x - lo_.x, hi_.z - lo_.z) / static_cast<float>(tiles_);
    bool found = false;
    for (const Span& s : spans) {
        if (t < s.t0 - slack || t > s.t1 + slack) continue;
        const float f = s.t1 > s.t0 ? std::clamp((t - s.t0) / (s.t1 - s.t0), 0.0f, 1.0f) : 0.0f;
        const float y = s.y0 + (s.y1 - s.y0) * f;
        low = found ? std::min(low, y) : y;
        found = true;
    }
    return found;
}

float TileBorders::skirt_depth(const glm::vec3& a, const glm::vec3& b) const {
    Place place;
    if (spans_.empty() || !place_of(a, b, place)) return kMargin;
    const std::vector<Span>& spans = spans_[place.line * static_cast<std::size_t>(tiles_) + place.side];
    const float ta = place.t(a);
    const float tb = place.t(b);
    // Both the edge and the surfaces are straight between their vertices, so
    // the gap is widest at one of them.
    float deepest = 0.0f;
    const auto consider = [&](float t) {
        float low = 0.0f;
        if (!lowest_at(spans, t, low)) return;
        const float f = tb != ta ? (t - ta) / (tb - ta) : 0.0f;
        deepest = std::max(deepest, a.y + (b.y - a.y) * f - low);
    };
    consider(ta);
    consider(tb);
    const float first = std::min(ta, tb);
    const float last = std::max(ta, tb);
    for (const Span& s : spans) {
        for (const float t : {s.t0, s.t1}) {
            if (t > first && t < last) consider(t);
        }
    }
    return deepest + kMargin;
}

}  // namespace av
