#pragma once
// The renderer: draws each frame (the render step of World::step) into the
// current OpenGL 3.3 core context: the sky and the scene's meshes from the
// render camera (find_render_camera), then the UI over them, then an overlay
// (the ads on screen). The viewport is
// the world's screen size, which the window keeps up to date.
//
// What a scene may draw is made when it goes live, before its first frame is
// drawn (UiPass::prepare), not on the frame that first shows it; after a
// resize, at the new size a little each frame.
//
// For screenshots it can draw into an offscreen image of its own instead of
// the window, and read the pixels back.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/depth_half.h"
#include "platform/render/gl.h"
#include "platform/render/graphics_preset.h"

namespace av {

class ScenePass;
class UiPass;

/// Something drawn over the UI, last in the frame (the ads on screen).
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void draw(World& world, int width, int height) = 0;
};

class Renderer : public WorldSystem {
public:
    /// Needs the context current; its functions must have been loaded (gl::load).
    Renderer();
    ~Renderer() override;

    void render(World& world) override;

    /// Drawing on (the default) or off; off, frames run without being drawn.
    void set_drawing(bool on) { drawing_ = on; }
    /// Draws into an offscreen image of the screen's size instead of the window.
    void use_offscreen_target(bool on) { offscreen_ = on; }
    /// The last frame's pixels, RGBA rows from the top; empty before the first frame.
    std::vector<std::uint8_t> read_pixels() const;
    int frame_width() const { return width_; }
    int frame_height() const { return height_; }
    /// A software rasteriser (Mesa's llvmpipe or softpipe) draws.
    bool software() const { return software_; }
    /// How much of the picture is drawn (a graphics preset's quality).
    void set_quality(const DrawQuality& quality);
    /// Draws the scene from `camera` (enabled or not) instead of the scene's
    /// own render camera (find_render_camera); null, or once it is gone: the scene's.
    void set_camera(Camera* camera) { camera_.reset(camera); }
    /// Drawn after the UI, over everything; null: none. Not owned.
    void set_overlay(RenderOverlay* overlay) { overlay_ = overlay; }

private:
    void prepare_offscreen(int width, int height);
    void release_offscreen();
    /// Clears what must be cleared and picks this frame's half of the depth range.
    void begin_frame(World& world, int width, int height);

    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    RenderOverlay* overlay_ = nullptr;
    Ref<Camera> camera_;
    bool drawing_ = true;
    bool offscreen_ = false;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int target_width_ = 0;
    int target_height_ = 0;
    int width_ = 0;
    int height_ = 0;
    /// After a resize, the time a frame spends preparing the UI at the new size.
    static constexpr double kPreparingSecondsAFrame = 0.003;

    std::uint64_t prepared_loads_ = ~std::uint64_t{0};  // the scene load last prepared for
    glm::ivec2 prepared_size_{0};                       // the screen size last prepared for
    bool preparing_ = false;                            // at prepared_size_, not done yet
    // The window's depth buffer kept from one frame to the next (Mesa's
    // software rasterisers keep it; elsewhere a swap may discard it).
    bool window_keeps_depth_ = false;
    bool software_ = false;
    bool depth_primed_ = false;  // the depth buffer holds the last frame's depths
    DepthHalf depth_half_;
};

}  // namespace av
