#pragma once
// The UI part of a frame, drawn over the scene in layout order (ui_layout.h:
// only elements with a UiRect, and ScreenTextures), each only inside its clip
// (the scroll views it is in). Per element, bottom to top:
//   Image          its sprite (content/images/NAME.png, stretched over the
//                  rectangle) tinted by its colour, filled in part by its fill
//                  method: "horizontal" from the left, "vertical" from the
//                  bottom, "radial360" clockwise from the top; no sprite (or a
//                  missing one): a plain rectangle of its colour;
//   Button         with an Image on the same object, that image darkened while
//                  pressed and faded while not interactable; without one, a
//                  rounded blue panel that does the same;
//   Slider         a rounded track, the part up to the value filled, and a
//                  knob (along its long side: bottom to top when taller than wide);
//   ScreenTexture  its texture at its own screen rectangle;
//   Label          its text (see text_style.h), font_size in reference pixels
//                  (scaled with the window as offsets are).

#include <limits>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/font_cache.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_batch.h"
#include "platform/ui/ui_layout.h"

namespace av {

class Image;
class Label;
class LineChart;
class Slider;
class World;

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(World& world, int width, int height);
    /// Whether images marked as a shading are drawn (DrawQuality::screen_shading).
    void set_screen_shading(bool on) { screen_shading_ = on; }
    /// Starts preparing afresh (a new scene, a new screen size): what was
    /// prepared before is let go when unused.
    void restart_preparing();
    /// Makes what the world's UI may draw at the screen's size, shown or not
    /// (images at their sizes, the fonts at theirs, the drawing code for
    /// each), so that showing it costs no frame; for about `budget_seconds`
    /// at most, and then not the largest images. True once all of it is
    /// made; else call again on a later frame. Draws nothing into the bound
    /// framebuffer.
    bool prepare(World& world, int width, int height,
                 double budget_seconds = std::numeric_limits<double>::infinity());

private:
    /// A sprite's texture (0: none) and the node to draw it with: on whole
    /// pixels where the sprite is had at that size (texture_cache.h).
    struct Placed {
        const Texture* texture = nullptr;  // none: a plain rectangle
        UiNode node;
        GLuint id() const { return texture ? texture->id : 0; }
    };
    Placed place(const UiNode& node, const std::string& sprite);
    /// The part of `r` from the fractions `lo` to `hi` of it (x right, y up),
    /// `sprite` stretched over the whole of `r`, less what lies outside the
    /// sprite's opaque part.
    void sprite_quad(const Placed& sprite, const ScreenRectangle& r, glm::vec2 lo, glm::vec2 hi, const glm::vec4& color);
    /// The same for a sprite drawn as its shaded bands (Texture::shaded).
    void shaded_bands(const Placed& sprite, const ScreenRectangle& r, glm::vec2 lo, glm::vec2 hi, const glm::vec4& color);
    void draw_node(const UiNode& node);
    void draw_line_chart(const UiNode& node, const LineChart& chart);
    void draw_image(const UiNode& node, const Image& image, const glm::vec4& tint);
    void draw_rounded(const UiNode& node, glm::vec2 lo, glm::vec2 hi, float radius, const glm::vec4& color);
    void draw_slider(const UiNode& node, const Slider& slider);
    void draw_screen_texture(const ScreenTexture& st);
    void draw_label(const UiNode& node, const Label& label);
    /// The atlas size a label is drawn with; 0: too small to draw.
    static int label_pixels(const UiNode& node, const Label& label);
    void quad(const UiNode& node, GLuint texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv_lo, glm::vec2 uv_hi,
              const glm::vec4& color, bool coverage = false);

    UiBatch batch_;
    TextureCache textures_;
    Texture round_;  // a white disc: rounded corners by nine slices
    FontCache fonts_;
    std::vector<UiNode> nodes_;
    float ui_scale_ = 1.0f;
    bool screen_shading_ = true;
    bool warmed_plain_ = false;  // the untextured programs and the disc's, since the last restart
};

}  // namespace av
