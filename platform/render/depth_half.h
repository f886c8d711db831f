#pragma once
// Frames that take turns at the two halves of the depth range, so that the
// depth buffer need not be cleared between them: even frames draw depths in
// [0, 0.5] with nearer smaller, odd frames in [0.5, 1] with nearer larger.
// Whatever the last frame left lies beyond everything this frame draws, and
// the sky writes the far depth, 0.5 in both, wherever nothing nearer was drawn.
// The first frame after a clear to 1 is an even one.

#include "platform/render/gl.h"

namespace av {

struct DepthHalf {
    bool reversed = false;  // an odd frame

    /// The test of a surface that hides what lies behind it.
    GLenum nearer() const { return reversed ? GL_GREATER : GL_LESS; }
    /// The test of the sky, drawn at the far depth.
    GLenum nearer_or_same() const { return reversed ? GL_GEQUAL : GL_LEQUAL; }
    void apply() const { gl::DepthRange(reversed ? 1.0 : 0.0, 0.5); }
};

}  // namespace av
