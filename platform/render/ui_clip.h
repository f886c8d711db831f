#pragma once
// A scroll view shows its content only inside its view (UiNode::clip): a card
// half-way through a carousel's glide must not be drawn over the backdrop
// beside it. The clip is drawn as a scissor rectangle, which is state of the
// draw: each change of it ends the UI batch's run of triangles and costs a
// draw of its own. Yet almost every triangle of a clipped element lies wholly
// inside its clip (the page at rest) or wholly outside it (what a glide has
// moved away), and those need no scissor at all: only triangles across the
// clip's edge do. So the batch keeps a run open through a clip where it can,
// and drops what lies outside.
//
// Pixels are whole screen pixels, origin at the lower-left corner; a pixel is
// in a rectangle when its centre is (the lower and left edges inclusive, the
// upper and right ones not), as a rasteriser decides which pixels a triangle
// covers and as ScreenRectangle::contains decides a press.

#include <optional>

#include <glm/vec2.hpp>

#include "platform/render/pixel_rectangle.h"
#include "platform/ui/screen_texture.h"

namespace av {

/// The pixels whose centres lie in `clip` (width or height 0 when none do).
PixelRectangle scissor_pixels(const ScreenRectangle& clip);

/// How a triangle whose corners lie in the box `lo`..`hi` meets a scissor.
enum class ClipCover {
    Inside,  // every pixel it can cover is in the scissor: drawn the same without it
    Across,  // it can cover pixels on both sides: needs the scissor
    Outside  // it can cover none of the scissor's pixels: not drawn at all
};
ClipCover clip_cover(const PixelRectangle& scissor, glm::vec2 lo, glm::vec2 hi);

/// What a triangle in the box `lo`..`hi` is drawn with, while the batch clips
/// to `clip` (none: no clip) and its open run of triangles has the scissor
/// `open` (none: no scissor).
struct ClipChoice {
    bool drawn = true;
    /// The scissor of the run it goes in: `clip` for a triangle across it,
    /// else the open run's where that one serves (one inside the clip joins
    /// an open run with or without the clip's scissor), else none.
    std::optional<PixelRectangle> scissor;
};
ClipChoice choose_clip(const std::optional<PixelRectangle>& clip, const std::optional<PixelRectangle>& open, glm::vec2 lo,
                       glm::vec2 hi);

}  // namespace av
