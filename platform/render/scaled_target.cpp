#include "platform/render/scaled_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace av {
namespace {

// The picture's texels in the order Mesa's llvmpipe samples on its fast
// path (a stretched copy into the window then costs about a memory copy
// instead of a shaded pass over every pixel); OpenGL ES has only RGBA. The
// unsized internal format lets the driver keep the order given.
#ifdef __EMSCRIPTEN__
constexpr GLenum kTexelOrder = GL_RGBA;
#else
constexpr GLenum kTexelOrder = GL_BGRA;
#endif

}  // namespace

ScaledTarget::~ScaledTarget() { release(); }

glm::ivec2 ScaledTarget::scaled_size(glm::ivec2 window, float scale) {
    auto side = [scale](int pixels) { return std::max(static_cast<int>(std::lround(static_cast<float>(pixels) * scale)), 1); };
    return {side(window.x), side(window.y)};
}

bool ScaledTarget::bind(glm::ivec2 size) {
    remade_ = false;
    if (failed_) return false;
    if (!framebuffer_ || size != size_) {
        release();
        gl::GenTextures(1, &color_);
        gl::BindTexture(GL_TEXTURE_2D, color_);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, kTexelOrder, GL_UNSIGNED_BYTE, nullptr);
        // Only drawn into and copied from: never sampled, so no filter or mipmaps.
        gl::GenRenderbuffers(1, &depth_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        gl::GenFramebuffers(1, &framebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log().write("RENDER: the scene cannot be drawn at a smaller size (" + std::to_string(size.x) + "x" +
                        std::to_string(size.y) + " offscreen); drawing it at the window's size instead");
            release();
            failed_ = true;
            return false;
        }
        size_ = size;
        remade_ = true;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, size_.x, size_.y);
    return true;
}

void ScaledTarget::present(GLuint framebuffer, glm::ivec2 size) const {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl::BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void ScaledTarget::release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl::DeleteTextures(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

}  // namespace av
