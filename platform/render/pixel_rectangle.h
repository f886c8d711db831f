#pragma once
// Placing a UI element's rectangle on whole screen pixels, so that an image
// of the same size in texels shows one texel in each pixel.

#include <optional>

#include "platform/ui/ui_layout.h"

namespace av {

struct PixelRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRectangle&) const = default;
};

/// The longest side drawn this way, in pixels.
inline constexpr int kLargestPixelSide = 2048;

/// Where `node`'s rectangle lands on the screen, its lower-left corner and
/// its size rounded to whole pixels, when its transform only moves and scales it (no turn, no flip) and
/// that covers 1 to kLargestPixelSide pixels a side; nothing otherwise.
std::optional<PixelRectangle> pixel_rectangle(const UiNode& node);

/// `node` with a transform that puts its rectangle exactly on `pixels`.
UiNode placed_on(const UiNode& node, const PixelRectangle& pixels);

}  // namespace av
