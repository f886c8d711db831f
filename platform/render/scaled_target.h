#pragma once
// The 3D scene drawn at a fraction of the window's pixels. A software
// rasteriser's frame goes with the pixels it shades, most of them the
// scene's; the UI is still drawn at the window's own resolution over it, so
// that text and controls stay sharp.
//
// The scene is drawn into an offscreen colour texture with a depth buffer of
// its own, of the scaled size, then stretched over the window with bilinear
// filtering by one framebuffer blit (which Mesa's llvmpipe draws on its own
// fast path, as the window's depth buffer takes no part in it). The target keeps its depths from one frame to the
// next (the frames' halves of the depth range, depth_half.h) until it is
// made again at a new size.

#include <glm/vec2.hpp>

#include "platform/render/gl.h"

namespace av {

class ScaledTarget {
public:
    ScaledTarget() = default;
    /// Needs the context current.
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    /// The pixels the scene is drawn at for a window of `window` pixels at
    /// `scale` (of each side, 0 to 1): rounded, at least 1 × 1.
    static glm::ivec2 scaled_size(glm::ivec2 window, float scale);

    /// Binds the target as the framebuffer to draw into, made at `size`
    /// first when it is not. False when it cannot be made (logged once; the
    /// caller draws at the window's size instead).
    bool bind(glm::ivec2 size);
    /// Whether the target was made again by the last `bind`: its depths are undefined.
    bool remade() const { return remade_; }
    /// Stretches the target's picture over `framebuffer` (0: the window) of
    /// `size` pixels, and leaves that framebuffer bound.
    void present(GLuint framebuffer, glm::ivec2 size) const;

private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;  // a texture
    GLuint depth_ = 0;  // a renderbuffer
    glm::ivec2 size_{0};
    bool remade_ = false;
    bool failed_ = false;  // could not be made: not tried again
};

}  // namespace av
