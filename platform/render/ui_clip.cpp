#include "platform/render/ui_clip.h"

#include <algorithm>
#include <cmath>

namespace av {
namespace {

/// The first pixel whose centre is at or past `edge`; an edge far off any
/// screen (or not a number) is brought within reach of an int.
int first_pixel_from(float edge) {
    constexpr float kFar = 1 << 24;
    if (std::isnan(edge)) return 0;
    return static_cast<int>(std::ceil(std::clamp(edge, -kFar, kFar) - 0.5f));
}

bool is_empty(const PixelRectangle& r) { return r.width <= 0 || r.height <= 0; }

}  // namespace

PixelRectangle scissor_pixels(const ScreenRectangle& clip) {
    const int x0 = first_pixel_from(clip.x);
    const int y0 = first_pixel_from(clip.y);
    const int x1 = first_pixel_from(clip.x + clip.width);
    const int y1 = first_pixel_from(clip.y + clip.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

ClipCover clip_cover(const PixelRectangle& scissor, glm::vec2 lo, glm::vec2 hi) {
    if (is_empty(scissor)) return ClipCover::Outside;
    const glm::vec2 s_lo(static_cast<float>(scissor.x), static_cast<float>(scissor.y));
    const glm::vec2 s_hi = s_lo + glm::vec2(static_cast<float>(scissor.width), static_cast<float>(scissor.height));
    if (lo.x >= s_lo.x && lo.y >= s_lo.y && hi.x <= s_hi.x && hi.y <= s_hi.y) return ClipCover::Inside;
    // Short of the nearest pixel centre inside: a triangle's edge exactly on a
    // centre may still cover it, so that one counts as across.
    if (hi.x < s_lo.x + 0.5f || hi.y < s_lo.y + 0.5f || lo.x > s_hi.x - 0.5f || lo.y > s_hi.y - 0.5f) {
        return ClipCover::Outside;
    }
    return ClipCover::Across;
}

ClipChoice choose_clip(const std::optional<PixelRectangle>& clip, const std::optional<PixelRectangle>& open, glm::vec2 lo,
                       glm::vec2 hi) {
    if (clip) {
        const ClipCover cover = clip_cover(*clip, lo, hi);
        if (cover == ClipCover::Outside) return {false, std::nullopt};
        if (cover == ClipCover::Across) return {true, clip};
    }
    // Drawn the same with no scissor or with any that holds it whole.
    if (open && clip_cover(*open, lo, hi) == ClipCover::Inside) return {true, open};
    return {true, std::nullopt};
}

}  // namespace av
