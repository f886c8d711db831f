/*
 * Turns the world's laid-out UI nodes into triangles for the batch, which draws them in the order
 * they were added. A drawing pass lays out the world, fixes the UI scale, then takes each node
 * under its own clip through the drawing of its components, bottom to top. Sprites go through a
 * placing step that swaps in a pixel-exact texture and a matching node where there is one; panels
 * and sliders are built from one disc texture and plain rectangles. A separate preparing pass
 * walks the same kind of node list to make textures and font atlases beforehand, and must choose
 * the sizes the drawing pass will ask for. Both passes share the node list, the scale and the
 * caches, and bracket their work with the batch's begin and end.
 */
#include "platform/render/ui_pass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include <glm/common.hpp>

#include "platform/core/world.h"
#include "platform/render/pixel_rectangle.h"
#include "platform/render/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/line_chart.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_style.h"

namespace av {
namespace {

// Both the size the font cache is built with and the point where prepare stops making fonts, so
// the two stay in step.
constexpr std::size_t kMaxFontSizes = 32;
// The limit itself still passes: 512 × 512 is prepared, 600 × 440 (264000 pixels) is left out.
constexpr int kLargestPreparedWithBudget = 512 * 512;  // pixels: a few ms to make
constexpr int kRoundSize = 64;

const glm::vec4 kButtonColor{0.13f, 0.45f, 0.86f, 0.96f};
const glm::vec4 kTrackColor{0.02f, 0.05f, 0.10f, 0.55f};
const glm::vec4 kFillColor{0.28f, 0.74f, 1.0f, 0.95f};
const glm::vec4 kKnobColor{0.97f, 0.98f, 1.0f, 1.0f};

/// A white disc with a soft edge, filling the square.
Texture make_round() {
    // White everywhere, with the shape in the alpha alone, so that a vertex colour tints it to any
    // colour.
    std::vector<unsigned char> rgba(kRoundSize * kRoundSize * 4);
    const float r = kRoundSize * 0.5f;
    for (int y = 0; y < kRoundSize; ++y) {
        for (int x = 0; x < kRoundSize; ++x) {
            // Distance from the texel's centre to the disc's. Alpha falls from 1 to 0 over the
            // last texel of the radius: at x = 0, y = 32 the distance is about 31.5, so alpha is
            // about 0.5; at x = 0, y = 0 it is about 44.5, so alpha is 0.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            unsigned char* p = &rgba[static_cast<std::size_t>(y * kRoundSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The cast cuts off the fraction, so the added half makes it round to nearest.
            p[3] = static_cast<unsigned char>(a * 255.0f + 0.5f);
        }
    }
    return make_texture(kRoundSize, kRoundSize, std::move(rgba));
}

/// Close sizes share an atlas: exact up to 32 pixels, then in steps of 2 and 4.
int quantize_font_size(float pixels) {
    // Above 32 the integer divisions round to the nearest step, ties upwards: 33 gives 34, 65
    // gives 64 and 66 gives 68. The result can therefore be a little smaller or larger than what
    // was asked for; draw_label makes up the difference with its factor k.
    const int p = static_cast<int>(std::lround(pixels));
    if (p <= 32) return p;
    if (p <= 64) return (p + 1) / 2 * 2;
    return (p + 2) / 4 * 4;
}

// Not interactable is asked first, so such a button looks faded even while pressed. Pressing
// darkens without touching the opacity; fading lowers both.
glm::vec4 button_tint(const Button& b) {
    if (!b.interactable) return {0.6f, 0.6f, 0.6f, 0.6f};
    if (b.is_pressed()) return {0.72f, 0.72f, 0.72f, 1.0f};
    return glm::vec4(1.0f);
}

/// A point on the edge of the unit square, `angle` radians clockwise from the top of its centre.
glm::vec2 square_edge(float angle) {
    // Sine for x and cosine for y put angle 0 at the top and turn clockwise. Dividing by the
    // larger component pushes the point out to the square's edge: an eighth of a turn gives (1,
    // 1), a quarter gives (1, 0.5). The larger component is never below about 0.7, so the division
    // holds for every angle.
    const glm::vec2 d{std::sin(angle), std::cos(angle)};
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

}  // namespace

UiPass::UiPass() : round_(make_round()), fonts_(kMaxFontSizes) {}

// The disc was made outside the texture cache, so it is deleted here by hand; the GL context must
// still be current.
UiPass::~UiPass() { gl::DeleteTextures(1, &round_.id); }

void UiPass::draw(World& world, int width, int height) {
    layout_ui(world, nodes_);
    // Leaves before the batch begins, so a world without UI touches neither the batch nor the
    // texture cache's frame.
    if (nodes_.empty()) return;
    // Must be set before any node is drawn: panel corners, chart widths and label sizes are all
    // computed from it.
    ui_scale_ = ui_scale(world.screen());
    textures_.begin_frame();
    batch_.begin(width, height);
    for (const UiNode& node : nodes_) {
        // Set for every node, also when it has no clip: the batch keeps a clip until the next
        // call, so the previous node's would otherwise cut this one.
        batch_.set_clip(node.clip);
        draw_node(node);
    }
    batch_.end();
}

void UiPass::restart_preparing() {
    textures_.forget_prepared();
    warmed_plain_ = false;
}

// Nothing records how far the last call got: each call lays out again and starts from the first
// node, relying on the caches for what is already made.
bool UiPass::prepare(World& world, int width, int height, double budget_seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Overwrites the node list that draw uses, which draw fills again before reading it.
    layout_ui(world, nodes_, UiLayoutScope::Everything);
    ui_scale_ = ui_scale(world.screen());
    batch_.begin(width, height);
    // Needed once per restart, as these two textures do not depend on the nodes.
    if (!warmed_plain_) {
        batch_.warm(0, false);
        batch_.warm(round_.id, false);
        warmed_plain_ = true;
    }
    // A frame with a budget leaves the largest images to the frames that show
    // them: one alone would take it over.
    const bool bounded = std::isfinite(budget_seconds);
    // Makes one sprite at the size its node would be drawn at, and warms the drawing code for each
    // texture handed back. A node with no whole-pixel rectangle asks for the sprite without a
    // size, matching the fallback in place.
    auto prepare_sprite = [&](const UiNode& node, const std::string& sprite) {
        if (sprite.empty()) return;
        const std::optional<PixelRectangle> pixels = pixel_rectangle(node);
        // Skipping an image here does not clear `done`: a call with a budget can return true with
        // its largest images still unmade.
        if (bounded && pixels && pixels->width * pixels->height > kLargestPreparedWithBudget) return;
        const glm::ivec2 size = pixels ? glm::ivec2(pixels->width, pixels->height) : glm::ivec2(0);
        for (const Texture* made : textures_.prepare(sprite, pixels ? std::optional(size) : std::nullopt)) {
            batch_.warm(made->id, false);
        }
    };
    bool done = true;
    std::vector<glm::ivec2> sizes;  // the fonts asked for: bold, pixels
    for (const UiNode& node : nodes_) {
        // Looked at between nodes only, so a single slow node can run past the budget. With the
        // default infinite budget it never stops the loop.
        if (std::chrono::duration<double>(Clock::now() - start).count() > budget_seconds) {
            done = false;
            break;
        }
        if (node.image) prepare_sprite(node, node.image->sprite);
        if (node.screen_texture) {
            // The rectangle is already in screen pixels, so a fresh node carrying only that
            // rectangle stands in, just as draw_screen_texture does it.
            UiNode screen;
            screen.rect = node.screen_texture->rect;
            prepare_sprite(screen, node.screen_texture->texture);
        }
        if (node.label && !node.label->text.empty()) {
            const TextStyle* style = node.object->get_component<TextStyle>();
            const bool bold = style && style->enabled() && style->bold;
            // The same function draw_label uses, so the atlas made here is the one looked up when
            // the label is drawn.
            const int pixels = label_pixels(node, *node.label);
            // More sizes than the cache holds would push each other out for ever.
            if (pixels && std::find(sizes.begin(), sizes.end(), glm::ivec2(bold, pixels)) == sizes.end()) {
                // Noted even when the cache already has the font: the count must cover all the
                // fonts the UI wants, not just the ones still to make.
                sizes.emplace_back(bold, pixels);
            }
            // From the 33rd different pair of weight and size on, no more fonts are made here;
            // such labels get theirs when drawn.
            if (pixels && sizes.size() <= kMaxFontSizes && !fonts_.has(bold, pixels)) {
                if (const FontCache::Entry* f = fonts_.get(bold, pixels, batch_)) batch_.warm(f->texture, true);
            }
        }
    }
    // Reached after running out of budget too, so the blending state set by begin is always
    // undone.
    batch_.end();
    return done;
}

// Picks the atlas size from the label's size on screen: font size 22 at scale 1.5 is 33 pixels,
// which becomes 34. Below 4 pixels the label is not drawn at all, and above 256 the 256 atlas is
// stretched.
int UiPass::label_pixels(const UiNode& node, const Label& label) {
    if (label.font_size <= 0 || node.scale <= 0.0f) return 0;
    const int pixels = quantize_font_size(static_cast<float>(label.font_size) * node.scale);
    return pixels < 4 ? 0 : std::min(pixels, 256);
}

void UiPass::draw_node(const UiNode& node) {
    if (node.image) {
        // White leaves the image's own colour as it is when there is no button on the node.
        draw_image(node, *node.image, node.button ? button_tint(*node.button) : glm::vec4(1.0f));
    } else if (node.button) {
        const ScreenRectangle& r = node.rect;
        draw_rounded(node, {r.x, r.y}, {r.x + r.width, r.y + r.height}, 14.0f * ui_scale_,
                     kButtonColor * button_tint(*node.button));
    }
    if (node.line_chart) draw_line_chart(node, *node.line_chart);
    if (node.slider) draw_slider(node, *node.slider);
    if (node.screen_texture) draw_screen_texture(*node.screen_texture);
    if (node.label) draw_label(node, *node.label);
}

// Sends the four corners through the node's transform one by one, so turned and scaled nodes need
// no case of their own. `uv_lo` belongs to the corner `lo` and need not be the smaller one:
// callers pass a larger v at the bottom, since texture rows run downwards.
void UiPass::quad(const UiNode& node, GLuint texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv_lo, glm::vec2 uv_hi,
                  const glm::vec4& color, bool coverage) {
    auto at = [&](float x, float y) {
        const glm::vec3 p = node.to_screen * glm::vec3(x, y, 1.0f);
        return glm::vec2(p.x, p.y);
    };
    batch_.quad(texture, coverage, {at(lo.x, lo.y), {uv_lo.x, uv_lo.y}, color}, {at(hi.x, lo.y), {uv_hi.x, uv_lo.y}, color},
                {at(hi.x, hi.y), {uv_hi.x, uv_hi.y}, color}, {at(lo.x, hi.y), {uv_lo.x, uv_hi.y}, color});
}

UiPass::Placed UiPass::place(const UiNode& node, const std::string& sprite) {
    // Upright and unflipped, an image is drawn one texel to a pixel, on its
    // rectangle rounded to whole pixels, whenever that size is at hand.
    if (const std::optional<PixelRectangle> pixels = sprite.empty() ? std::nullopt : pixel_rectangle(node)) {
        // A hit comes with a node moved onto whole pixels. Callers must draw with the returned
        // node, not their own, or the texels no longer line up with the pixels.
        if (const Texture* exact = textures_.find_exact(sprite, pixels->width, pixels->height)) {
            return {exact, placed_on(node, *pixels)};
        }
    }
    return {textures_.find(sprite), node};
}

void UiPass::draw_image(const UiNode& node, const Image& image, const glm::vec4& tint) {
    const glm::vec4 color = image.color * tint;
    // Leaves before the sprite is looked up, so an invisible image asks nothing of the texture
    // cache.
    if (color.a <= 0.0f || (image.shading && !screen_shading_)) return;
    const ScreenRectangle& r = node.rect;
    const Placed sprite = place(node, image.sprite);
    const float fill = image.fill();
    switch (image.fill_method) {
        case Image::FillMethod::None:
            sprite_quad(sprite, r, {0, 0}, {1, 1}, color);
            break;
        case Image::FillMethod::Horizontal:
            // The quad and its texture coordinates are cut at the same fraction, so the sprite is
            // uncovered rather than squeezed. At fill 0 the part is empty and sprite_quad drops
            // it.
            sprite_quad(sprite, r, {0, 0}, {fill, 1}, color);
            break;
        case Image::FillMethod::Vertical:
            sprite_quad(sprite, r, {0, 0}, {1, fill}, color);
            break;
        case Image::FillMethod::Radial360: {
            if (fill <= 0.0f) break;
            // A fan from the centre; the square's corners split it so every
            // slice ends on one straight edge.
            constexpr float kQuarter = 1.57079632679f;
            const float end = fill * 4.0f * kQuarter;
            std::vector<float> angles{0.0f};
            // Corners lie at 45, 135, 225 and 315 degrees. A fill of 0.5 ends at 180, giving the
            // angles 0, 45, 135, 180 and so three triangles. The strict comparison keeps an end
            // that falls on a corner, as at fill 0.125, from adding an empty slice.
            for (float corner = 0.5f * kQuarter; corner < end; corner += kQuarter) angles.push_back(corner);
            angles.push_back(end);
            // Texture rows run from the top: the rectangle's bottom edge is v = 1.
            auto vertex = [&](glm::vec2 f) {
                const glm::vec3 p = sprite.node.to_screen * glm::vec3(r.x + r.width * f.x, r.y + r.height * f.y, 1.0f);
                return UiVertex{{p.x, p.y}, {f.x, 1.0f - f.y}, color};
            };
            const UiVertex center = vertex({0.5f, 0.5f});
            for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
                batch_.triangle(sprite.id(), false, center, vertex(square_edge(angles[i])), vertex(square_edge(angles[i + 1])));
            }
            break;
        }
    }
}

void UiPass::sprite_quad(const Placed& sprite, const ScreenRectangle& r, glm::vec2 lo, glm::vec2 hi,
                         const glm::vec4& color) {
    // Texture rows run from the top: the rectangle's bottom edge is v = 1.
    auto part = [&](glm::vec2 part_lo, glm::vec2 part_hi) {
        // Several callers rely on this: a zero fill, or a fill that misses the opaque part, leaves
        // nothing between the two corners.
        if (part_hi.x <= part_lo.x || part_hi.y <= part_lo.y) return;
        quad(sprite.node, sprite.id(), {r.x + r.width * part_lo.x, r.y + r.height * part_lo.y},
             {r.x + r.width * part_hi.x, r.y + r.height * part_hi.y}, {part_lo.x, 1.0f - part_lo.y},
             {part_hi.x, 1.0f - part_hi.y}, color);
    };
    if (!sprite.texture) return part(lo, hi);
    const Texture& t = *sprite.texture;
    // The opaque box is kept in texture coordinates, v downwards, so its top and bottom swap on
    // the way to fractions counted upwards: v from 0.25 to 1 becomes y from 0 to 0.75.
    lo = glm::max(lo, glm::vec2(t.opaque_lo.x, 1.0f - t.opaque_hi.y));
    hi = glm::min(hi, glm::vec2(t.opaque_hi.x, 1.0f - t.opaque_lo.y));
    if (!t.shaded.empty()) return shaded_bands(sprite, r, lo, hi, color);
    if (t.opaque_rows.empty()) return part(lo, hi);
    for (const glm::vec2 rows : t.opaque_rows) {
        // Each entry holds a top and a bottom v; rows 0.2 to 0.5 cover y from 0.5 to 0.8. Rows the
        // fill has cut away come out empty and are dropped.
        part({lo.x, std::max(lo.y, 1.0f - rows.y)}, {hi.x, std::min(hi.y, 1.0f - rows.x)});
    }
}

void UiPass::shaded_bands(const Placed& sprite, const ScreenRectangle& r, glm::vec2 lo, glm::vec2 hi,
                          const glm::vec4& color) {
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    // Shaded quads take premultiplied colours, so the straight tint is converted first: (1, 0.5,
    // 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
    const glm::vec4 tint(glm::vec3(color) * color.a, color.a);
    auto at = [&](float x, float y, const glm::vec4& shade) {
        const glm::vec3 p = sprite.node.to_screen * glm::vec3(r.x + r.width * x, r.y + r.height * y, 1.0f);
        return UiVertex{{p.x, p.y}, {0.0f, 0.0f}, shade * tint};
    };
    for (const ShadedBand& band : sprite.texture->shaded) {
        // Up the rectangle from the band's bottom edge (v = 1 is the rectangle's bottom).
        const float y0 = 1.0f - band.v_bottom;
        const float y1 = 1.0f - band.v_top;
        const float from = std::max(lo.y, y0);
        const float to = std::min(hi.y, y1);
        // Also protects the division in `shade`: a band that gets past here has y1 above y0.
        if (to <= from) continue;
        // Takes the colour at the cut edge from the whole band's gradient, so a partial fill does
        // not compress it. A band from y 0.4 to 0.8 cut at 0.6 ends exactly halfway between its
        // two colours.
        auto shade = [&](float y) { return glm::mix(band.bottom, band.top, (y - y0) / (y1 - y0)); };
        const glm::vec4 below = shade(from);
        const glm::vec4 above = shade(to);
        batch_.shaded_quad(at(lo.x, from, below), at(hi.x, from, below), at(hi.x, to, above), at(lo.x, to, above));
    }
}

void UiPass::draw_rounded(const UiNode& node, glm::vec2 lo, glm::vec2 hi, float radius, const glm::vec4& color) {
    if (color.a <= 0.0f || hi.x <= lo.x || hi.y <= lo.y) return;
    // Half of each side at most, or opposite corners would overlap. A panel 10 wide with radius 14
    // gets 5, which leaves the middle column empty; the loop skips it.
    const float b = std::min({radius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
    const float xs[4] = {lo.x, lo.x + b, hi.x - b, hi.x};
    const float ys[4] = {lo.y, lo.y + b, hi.y - b, hi.y};
    // Serves for v as well as u, the disc being symmetric. Each corner piece takes one quarter of
    // the disc.
    const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    // Only the corners need the disc: the sides are straight and the middle
    // flat, and an untextured pixel costs a software rasteriser a third of a
    // textured one. The pieces do not overlap, so the corners go first and the
    // rest after them, in two draws rather than one for each change.
    for (const bool corners : {true, false}) {
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // A piece is a corner when neither its column nor its row is the middle one: four
                // in the first round, the other five in the second.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || (i != 1 && j != 1) != corners) continue;
                quad(node, corners ? round_.id : 0, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], us[j]},
                     {us[i + 1], us[j + 1]}, color);
            }
        }
    }
}

void UiPass::draw_line_chart(const UiNode& node, const LineChart& chart) {
    const ScreenRectangle& r = node.rect;
    const glm::vec2 margin = chart.margin * ui_scale_;
    const glm::vec2 lo{r.x + margin.x, r.y + margin.y};
    const glm::vec2 size{r.width - 2.0f * margin.x, r.height - 2.0f * margin.y};
    // The margins can use up the whole rectangle, which leaves no room to plot in.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    auto at = [&](glm::vec2 local) {
        const glm::vec3 p = node.to_screen * glm::vec3(local, 1.0f);
        return glm::vec2(p.x, p.y);
    };
    // A band of `width` from a to b, in the rectangle's plane.
    auto band = [&](glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
        const glm::vec2 d = b - a;
        const float length = std::hypot(d.x, d.y);
        // Two equal points have no direction, and the divisions below would be by zero.
        if (length <= 0.0f) return;
        // At right angles to the line. From (0, 0) to (10, 0) with width 2 this is (0, 1) and
        // `along` is (1, 0), so the band covers (-1, -1) to (11, 1).
        const glm::vec2 side = glm::vec2(-d.y, d.x) / length * (width * 0.5f);
        // Half a width past each end, so that the segments of a line join.
        const glm::vec2 along = d / length * (width * 0.5f);
        batch_.quad(0, false, {at(a - along - side), {0, 0}, color}, {at(b + along - side), {1, 0}, color},
                    {at(b + along + side), {1, 1}, color}, {at(a - along + side), {0, 1}, color});
    };
    // Marks go first so that the series are drawn over them.
    for (const LineChart::Mark& m : chart.marks) {
        const float x = lo.x + size.x * std::clamp(m.at, 0.0f, 1.0f);
        band({x, lo.y}, {x, lo.y + size.y}, chart.mark_width * ui_scale_, m.color);
    }
    for (const LineChart::Series& s : chart.series) {
        // A lone value makes no segment and would divide by zero in `step`; with none, the
        // unsigned size minus one would wrap around.
        if (s.values.size() < 2) continue;
        const float step = size.x / static_cast<float>(s.values.size() - 1);
        auto point = [&](std::size_t i) {
            return glm::vec2(lo.x + step * static_cast<float>(i), lo.y + size.y * std::clamp(s.values[i], 0.0f, 1.0f));
        };
        for (std::size_t i = 1; i < s.values.size(); ++i) band(point(i - 1), point(i), chart.line_width * ui_scale_, s.color);
    }
}

void UiPass::draw_slider(const UiNode& node, const Slider& slider) {
    const ScreenRectangle& r = node.rect;
    // A square slider counts as horizontal.
    const bool vertical = r.height > r.width;
    const float thick = std::min(r.width, r.height);
    // All sizes follow from the short side. A slider of 200 × 20 gets a track 8 thick and a knob 8
    // wide and 18 tall; at value 0.25 the knob is centred 50 from the left end.
    const float track = thick * 0.4f;
    const float t = slider.normalized_value();
    if (vertical) {
        const float cx = r.x + r.width * 0.5f;
        const float knob_y = r.y + r.height * t;
        draw_rounded(node, {cx - track * 0.5f, r.y}, {cx + track * 0.5f, r.y + r.height}, track * 0.5f, kTrackColor);
        draw_rounded(node, {cx - track * 0.5f, r.y}, {cx + track * 0.5f, knob_y}, track * 0.5f, kFillColor);
        draw_rounded(node, {cx - thick * 0.45f, knob_y - thick * 0.2f}, {cx + thick * 0.45f, knob_y + thick * 0.2f},
                     thick * 0.2f, kKnobColor);
    } else {
        const float cy = r.y + r.height * 0.5f;
        const float knob_x = r.x + r.width * t;
        draw_rounded(node, {r.x, cy - track * 0.5f}, {r.x + r.width, cy + track * 0.5f}, track * 0.5f, kTrackColor);
        // At value 0 this has no width and draw_rounded drops it. The knob is centred on the
        // value, so at either end it reaches past the rectangle by a fifth of the thickness.
        draw_rounded(node, {r.x, cy - track * 0.5f}, {knob_x, cy + track * 0.5f}, track * 0.5f, kFillColor);
        draw_rounded(node, {knob_x - thick * 0.2f, cy - thick * 0.45f}, {knob_x + thick * 0.2f, cy + thick * 0.45f},
                     thick * 0.2f, kKnobColor);
    }
}

void UiPass::draw_screen_texture(const ScreenTexture& st) {
    if (st.texture.empty() || st.color.a <= 0.0f) return;
    const ScreenRectangle& r = st.rect;
    UiNode screen;  // identity: the rectangle is in screen pixels already
    screen.rect = r;
    sprite_quad(place(screen, st.texture), r, {0, 0}, {1, 1}, st.color);
}

void UiPass::draw_label(const UiNode& node, const Label& label) {
    if (label.text.empty()) return;
    const TextStyle defaults;
    const TextStyle* found = node.object->get_component<TextStyle>();
    // A missing style, or one that is not live, falls back to a default-made one, so the code
    // below need not ask again.
    const TextStyle& style = found && found->is_live() ? *found : defaults;
    if (style.color.a <= 0.0f) return;
    const int pixels = label_pixels(node, label);
    if (!pixels) return;
    const FontCache::Entry* f = fonts_.get(style.bold, pixels, batch_);
    if (!f) return;
    const GlyphAtlas& atlas = *f->atlas;
    // Glyphs are measured in atlas pixels; k turns them into the rectangle's units.
    const float k = ui_scale_ * static_cast<float>(label.font_size) / static_cast<float>(atlas.pixel_size);
    const ScreenRectangle& r = node.rect;
    // The atlas measures in its own pixels, so the width to wrap at is converted into them.
    const std::vector<TextLine> lines = break_lines(atlas, decode_utf8(label.text), r.width / k);
    // From the top of the first line to the bottom of the last: three lines take two line heights
    // plus one ascent and one descent.
    const float block = (static_cast<float>(lines.size()) - 1.0f) * atlas.line_height + atlas.ascent + atlas.descent;
    const float top = r.y + r.height * 0.5f + block * k * 0.5f;
    // Unturned, unscaled text sits on whole pixels, where it is sharpest.
    const bool snap = node.to_screen[0][0] == 1.0f && node.to_screen[1][1] == 1.0f && node.to_screen[0][1] == 0.0f &&
                      node.to_screen[1][0] == 0.0f;

    auto emit = [&](glm::vec2 offset, const glm::vec4& color) {
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const TextLine& line = lines[n];
            float x = r.x;
            if (style.align == TextStyle::Align::Center) x = r.x + (r.width - line.width * k) * 0.5f;
            if (style.align == TextStyle::Align::Right) x = r.x + r.width - line.width * k;
            // y grows upwards, so later lines subtract more.
            float baseline = top - (atlas.ascent + static_cast<float>(n) * atlas.line_height) * k;
            if (snap) {
                x = std::round(x);
                baseline = std::round(baseline);
            }
            // Added after the line's start is rounded, so the shadow and the text are laid out
            // from the same position.
            x += offset.x;
            baseline += offset.y;
            for (std::size_t i = 0; i < line.text.size(); ++i) {
                const char32_t c = line.text[i];
                const Glyph& g = atlas.glyph(c);
                // A glyph without width, such as a blank, draws nothing but still moves the pen.
                if (g.x1 > g.x0) {
                    // Only the drawn position is rounded, while x keeps its fraction, so errors do
                    // not add up: with advances of 7.4 the pens are 0, 7, 15, 22.
                    const float pen = snap ? std::round(x) : x;
                    quad(node, f->texture, {pen + g.x0 * k, baseline + g.y0 * k}, {pen + g.x1 * k, baseline + g.y1 * k},
                         {g.s0, g.t1}, {g.s1, g.t0}, color, true);
                }
                x += g.advance * k;
                // Kerning belongs to a pair, so the last character of a line has none.
                if (i + 1 < line.text.size()) x += atlas.kerning(c, line.text[i + 1]) * k;
            }
        }
    };
    if (style.shadow) {
        // One eighteenth of the atlas size, but at least one atlas pixel: an atlas of 36 shifts
        // the shadow by 2 atlas pixels, right and down.
        const float d = std::max(1.0f, static_cast<float>(atlas.pixel_size) / 18.0f) * k;
        // Drawn before the text so that it lies beneath, and scaled by the text's opacity so that
        // the two fade together.
        emit({d, -d}, {0.0f, 0.0f, 0.0f, 0.55f * style.color.a});
    }
    emit({0.0f, 0.0f}, style.color);
}

}  // namespace av
