#include "platform/render/pixel_rectangle.h"

#include <cmath>

namespace av {

std::optional<PixelRectangle> pixel_rectangle(const UiNode& node) {
    const glm::mat3& m = node.to_screen;
    // Columns are x, y and the translation: x must stay along x, y along y.
    const float along = std::abs(m[0][0]) + std::abs(m[1][1]);
    if (!(m[0][0] > 0.0f && m[1][1] > 0.0f) || std::abs(m[1][0]) > 1e-6f * along || std::abs(m[0][1]) > 1e-6f * along) {
        return std::nullopt;
    }
    const ScreenRectangle& r = node.rect;
    const glm::vec3 lo = m * glm::vec3(r.x, r.y, 1.0f);
    const glm::vec3 hi = m * glm::vec3(r.x + r.width, r.y + r.height, 1.0f);
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return std::nullopt;
    // The size is rounded apart from the corner, so that a rectangle moving
    // by fractions of a pixel keeps its size (and its texture).
    const float width = std::round(hi.x - lo.x), height = std::round(hi.y - lo.y);
    const float most = static_cast<float>(kLargestPixelSide);
    if (!(width >= 1.0f && height >= 1.0f && width <= most && height <= most)) return std::nullopt;
    if (std::abs(lo.x) > 1e6f || std::abs(lo.y) > 1e6f) return std::nullopt;  // far off any screen
    return PixelRectangle{static_cast<int>(std::round(lo.x)), static_cast<int>(std::round(lo.y)), static_cast<int>(width),
                          static_cast<int>(height)};
}

UiNode placed_on(const UiNode& node, const PixelRectangle& pixels) {
    UiNode placed = node;
    const ScreenRectangle& r = node.rect;
    const float sx = r.width > 0.0f ? static_cast<float>(pixels.width) / r.width : 1.0f;
    const float sy = r.height > 0.0f ? static_cast<float>(pixels.height) / r.height : 1.0f;
    placed.to_screen = glm::mat3(sx, 0.0f, 0.0f,  //
                                 0.0f, sy, 0.0f,  //
                                 static_cast<float>(pixels.x) - sx * r.x, static_cast<float>(pixels.y) - sy * r.y, 1.0f);
    return placed;
}

}  // namespace av
