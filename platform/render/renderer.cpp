/*
 * Runs a frame in a fixed order: choose the target, prepare the UI, clear or switch depth halves,
 * then draw scene, UI and overlay. The size of the last drawn frame is kept, both to decide
 * whether the next one may skip its clear and to tell read_pixels how much to read. Offscreen
 * buffers are made on the first frame that needs them and remade when the size changes.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/scene_pass.h"
#include "platform/render/ui_pass.h"

namespace av {

Renderer::Renderer() : scene_(std::make_unique<ScenePass>()), ui_(std::make_unique<UiPass>()) {
    auto text = [](GLenum name) {
        // GetString returns null when it fails, and a std::string must not be built from null.
        const GLubyte* s = gl::GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    const std::string renderer = text(GL_RENDERER);
    log().write("RENDER: OpenGL " + text(GL_VERSION) + " on " + renderer);
    const bool llvmpipe = renderer.find("llvmpipe") != std::string::npos;
    if (const char* threads = std::getenv("LP_NUM_THREADS"); llvmpipe && threads) {
        log().write(std::string("RENDER: llvmpipe draws with ") + threads + " threads (LP_NUM_THREADS)");
    }
    software_ = llvmpipe || renderer.find("softpipe") != std::string::npos;
    window_keeps_depth_ = software_;
}

void Renderer::set_quality(const DrawQuality& quality) {
    scene_->set_quality(quality);
    ui_->set_screen_shading(quality.screen_shading);
}

// Deletes OpenGL objects, so the context must still be current here.
Renderer::~Renderer() { release_offscreen(); }

void Renderer::render(World& world) {
    if (!drawing_) return;
    // A screen of size zero is drawn as one pixel, which keeps the buffer sizes valid.
    const int width = std::max(world.screen().width, 1);
    const int height = std::max(world.screen().height, 1);
    // Must come before the bind below: on failure it turns offscreen_ off, and the frame then goes
    // to the window.
    if (offscreen_) prepare_offscreen(width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? framebuffer_ : 0);
    gl::Viewport(0, 0, width, height);
    // A new scene is prepared before its first frame, all at once; after a
    // resize the UI at its new size is made a little each frame.
    const glm::ivec2 size(width, height);
    // This is tested before the size, so a load and a resize in the same frame get one full
    // preparation, without a time limit.
    if (const std::uint64_t loads = world.scenes().loads(); loads != prepared_loads_) {
        prepared_loads_ = loads;
        prepared_size_ = size;
        ui_->restart_preparing();
        preparing_ = !ui_->prepare(world, width, height);
    } else if (size != prepared_size_) {
        prepared_size_ = size;
        ui_->restart_preparing();
        preparing_ = true;
    }
    // After a resize this continues each frame, with a budget of 0.003 s, until prepare reports
    // that it is done.
    if (preparing_) preparing_ = !ui_->prepare(world, width, height, kPreparingSecondsAFrame);
    begin_frame(world, width, height);
    Camera* camera = camera_.get();
    scene_->draw(world, camera ? camera : find_render_camera(world), width, height, depth_half_);
    ui_->draw(world, width, height);
    if (overlay_) overlay_->draw(world, width, height);
    // Stored only after drawing, because begin_frame compares them with the new size to spot a
    // resize.
    width_ = width;
    height_ = height;
}

void Renderer::begin_frame(World& world, int width, int height) {
    // A software rasteriser spends a good part of a frame clearing. Where the
    // scene colours every pixel and the depth buffer outlives the frame, the
    // frames take turns at the halves of the depth range instead.
    const bool keeps_depth = offscreen_ ? framebuffer_ != 0 : window_keeps_depth_;
    // With all conditions met, a first frame clears and uses the normal half, the second switches
    // to the reversed half without clearing, the third switches back, and so on. A change of size
    // breaks the chain and clears again.
    if (depth_primed_ && keeps_depth && scene_->fills_screen() && width == width_ && height == height_) {
        depth_half_.reversed = !depth_half_.reversed;
    } else {
        // A clear leaves depth untouched while depth writes are masked, so they are turned on
        // first.
        gl::DepthMask(GL_TRUE);
        const glm::vec3 background = scene_->background(world);
        gl::ClearColor(background.r, background.g, background.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        depth_half_.reversed = false;
        depth_primed_ = keeps_depth;
    }
    depth_half_.apply();
}

void Renderer::prepare_offscreen(int width, int height) {
    // Buffers of the right size are reused, which also lets their depth carry over to the next
    // frame.
    if (framebuffer_ && width == target_width_ && height == target_height_) return;
    release_offscreen();
    gl::GenRenderbuffers(1, &color_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log().write("RENDER: the offscreen image cannot be made; drawing to the window instead");
        // Turning offscreen_ off also stops later frames from retrying until it is requested
        // again.
        release_offscreen();
        offscreen_ = false;
        return;
    }
    target_width_ = width;
    target_height_ = height;
}

void Renderer::release_offscreen() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl::DeleteRenderbuffers(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second call harmless, and unpriming forces a clear before new buffers,
    // whose contents are undefined, are relied on.
    framebuffer_ = color_ = depth_ = 0;
    depth_primed_ = false;
}

std::vector<std::uint8_t> Renderer::read_pixels() const {
    // Both sizes stay zero until a frame has been drawn.
    if (width_ <= 0 || height_ <= 0) return {};
    const auto row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(height_));
    gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? framebuffer_ : 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<std::uint8_t> top_down(bottom_up.size());
    for (int y = 0; y < height_; ++y) {
        // OpenGL returns the bottom row first, so rows are swapped end to end: at height 3, output
        // row 0 comes from row 2.
        std::copy_n(bottom_up.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height_ - 1 - y)), row,
                    top_down.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    // The UI blends alpha into the image; a screenshot is opaque.
    for (std::size_t i = 3; i < top_down.size(); i += 4) top_down[i] = 255;
    return top_down;
}

}  // namespace av
