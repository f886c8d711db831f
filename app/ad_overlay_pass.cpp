/*
 * Turns the laid-out ads into coloured quads, triangles and glyph quads in one UiBatch. The draw
 * call that takes a World makes a layout when the ad networks are the simulated ones; the other
 * opens the batch, paints each item and closes it. The painting helpers append to that open batch,
 * so they belong between begin and end. Drawing order puts text on top of its box, y grows
 * upwards, and design lengths are multiplied by the layout's density to get pixels.
 */
#include "app/ad_overlay_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/text_layout.h"

namespace av::app {
namespace {

// Limit given to the font cache. At density 1 a full-screen ad with a countdown asks for six
// weight and size pairs, before any line has to shrink.
constexpr std::size_t kMaxFontSizes = 12;
constexpr int kCornerSegments = 8;
constexpr float kQuarterTurn = 1.57079632679f;

const glm::vec4 kPaper{0.97f, 0.97f, 0.95f, 1.0f};
const glm::vec4 kInk{0.12f, 0.13f, 0.16f, 1.0f};
const glm::vec4 kGreyInk{0.38f, 0.40f, 0.45f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
const glm::vec4 kVeil{1.0f, 1.0f, 1.0f, 0.16f};
const glm::vec4 kBadge{0.98f, 0.76f, 0.18f, 1.0f};

// Names must match exactly, letter case included; any other network gets the orange.
glm::vec4 accent_of(const std::string& network) {
    if (network == "AdMob") return {0.20f, 0.50f, 0.95f, 1.0f};
    if (network == "Audience Network") return {0.52f, 0.30f, 0.86f, 1.0f};
    return {0.93f, 0.50f, 0.14f, 1.0f};
}

glm::vec2 centre_of(const ScreenRectangle& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A rectangle too small for the margin collapses to zero size instead of turning inside out: width
// 3 with a margin of 2 gives 0, which box() then skips.
ScreenRectangle inset(const ScreenRectangle& r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by), std::max(0.0f, r.height - 2 * by)};
}

}  // namespace

AdOverlayPass::AdOverlayPass() : fonts_(kMaxFontSizes) {}

void AdOverlayPass::draw(World& world, int width, int height) {
    // The pointer form of the cast yields null for other networks, where a reference cast would
    // throw.
    auto* simulated = dynamic_cast<SimulatedAdNetworks*>(&world.ads());
    if (!simulated) return;
    draw(layout_ad_overlay(simulated->ads(), world.screen()), width, height);
}

void AdOverlayPass::draw(const AdOverlayLayout& layout, int width, int height) {
    if (layout.items.empty()) return;
    batch_.begin(width, height);
    for (const AdOverlayItem& item : layout.items) {
        if (item.kind == AdOverlayKind::Banner) {
            banner(item, layout.density);
        } else {
            full_screen(item, layout.density);
        }
    }
    batch_.end();
}

void AdOverlayPass::banner(const AdOverlayItem& item, float d) {
    const ScreenRectangle& r = item.rect;
    const glm::vec4 accent = accent_of(item.network);
    box(r, accent);
    // The accent box shows as a border around the paper, at least one pixel wide even when a low
    // density makes 2 * d less than that.
    const ScreenRectangle paper = inset(r, std::max(1.0f, 2.0f * d));
    box(paper, kPaper);
    const float room = paper.width - 16.0f * d;
    if (r.height < 120.0f * d) {
        // A strip: the badge at the left, one line of text.
        badge({paper.x + 6.0f * d, r.y + r.height * 0.5f + 10.0f * d}, d);
        // The badge covers 6 to 38 from the paper's left edge, in density units, so text space
        // starting at 44 leaves a gap of 6.
        const float left = 44.0f * d;
        text("Test ad · " + item.network + " · " + item.format, {paper.x + left + (paper.width - left) * 0.5f, centre_of(r).y},
             std::min(18.0f * d, r.height * 0.4f), false, kInk, paper.width - left - 8.0f * d);
        return;
    }
    const ScreenRectangle band{paper.x, paper.y + paper.height * 0.62f, paper.width, paper.height * 0.38f};
    box(band, accent);
    text("Test ad", centre_of(band), 34.0f * d, true, kWhite, room);
    text(item.network, {centre_of(r).x, paper.y + paper.height * 0.40f}, 22.0f * d, true, kInk, room);
    text(item.format, {centre_of(r).x, paper.y + paper.height * 0.20f}, 16.0f * d, false, kGreyInk, room);
    badge({paper.x + 6.0f * d, paper.y + paper.height - 6.0f * d}, d);
}

void AdOverlayPass::full_screen(const AdOverlayItem& item, float d) {
    const ScreenRectangle& r = item.rect;
    const glm::vec4 accent = accent_of(item.network);
    box(r, kBackdrop);

    // The card takes a share of the screen up to a fixed limit. On 1280 x 720 at density 1 the
    // width is cut from 793.6 to 760, while the height stays at 403.2.
    const float card_w = std::min(r.width * 0.62f, 760.0f * d);
    const float card_h = std::min(r.height * 0.56f, 420.0f * d);
    const glm::vec2 c = centre_of(r);
    const ScreenRectangle card{c.x - card_w * 0.5f, c.y - card_h * 0.5f, card_w, card_h};
    rounded(card, 18.0f * d, kPaper);
    const ScreenRectangle band{card.x, card.y + card.height * 0.58f, card.width, card.height * 0.42f};
    // This rounds all four corners of the band to match the card's upper ones; the box after it
    // fills in the lower two, where the band meets the paper.
    rounded(band, 18.0f * d, accent);
    box({band.x, band.y, band.width, std::min(band.height, 18.0f * d)}, accent);  // square lower corners
    const float room = card.width - 40.0f * d;
    text("Test ad", centre_of(band), 64.0f * d, true, kWhite, room);
    text(item.network, {c.x, card.y + card.height * 0.38f}, 36.0f * d, true, kInk, room);
    text(item.format, {c.x, card.y + card.height * 0.18f}, 24.0f * d, false, kGreyInk, room);
    badge({card.x + 14.0f * d, card.y + card.height - 14.0f * d}, d);

    // Any ending other than Skip gets the solid white control with dark text; Skip gets the
    // translucent one.
    const bool close = item.ending != AdEnding::Skip;
    rounded(item.control, item.control.height * 0.5f, close ? kWhite : kVeil);
    text(item.control_text, centre_of(item.control), 22.0f * d, true, close ? kInk : kWhite, item.control.width);

    // The countdown text decides for both the pill and the bar: without it no bar is drawn,
    // whatever the progress.
    if (item.countdown.empty()) return;
    const float m = 24.0f * d;
    const ScreenRectangle pill{r.x + m, item.control.y, 260.0f * d, item.control.height};
    rounded(pill, pill.height * 0.5f, kVeil);
    text(item.countdown, centre_of(pill), 22.0f * d, false, kWhite, pill.width - 16.0f * d);
    const float bar = 8.0f * d;
    box({r.x, r.y, r.width, bar}, kVeil);
    // Clamping keeps the bar on the screen. Progress 0.25 on a width of 1280 fills 320 pixels, and
    // 0 gives an empty box that is skipped.
    box({r.x, r.y, r.width * std::clamp(item.progress, 0.0f, 1.0f), bar}, accent);
}

void AdOverlayPass::badge(glm::vec2 top_left, float d) {
    const ScreenRectangle b{top_left.x, top_left.y - 20.0f * d, 32.0f * d, 20.0f * d};
    rounded(b, 4.0f * d, kBadge);
    text("Ad", centre_of(b), 14.0f * d, true, kInk, b.width);
}

void AdOverlayPass::box(const ScreenRectangle& r, const glm::vec4& color) {
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const glm::vec2 uv{0.0f};  // plain colour: no texture
    batch_.quad(0, false, {{r.x, r.y}, uv, color}, {{r.x + r.width, r.y}, uv, color},
                {{r.x + r.width, r.y + r.height}, uv, color}, {{r.x, r.y + r.height}, uv, color});
}

// Builds the shape from a full-height middle box, two side boxes and four corner fans. The parts
// meet without overlapping, because an overlap would show as a denser patch in a translucent
// colour such as kVeil. The radius is cut to half the shorter side: 18 on a 20 x 10 rectangle
// becomes 5.
void AdOverlayPass::rounded(const ScreenRectangle& r, float radius, const glm::vec4& color) {
    const float k = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    if (k <= 0.0f) {
        box(r, color);
        return;
    }
    box({r.x + k, r.y, r.width - 2 * k, r.height}, color);
    box({r.x, r.y + k, k, r.height - 2 * k}, color);
    box({r.x + r.width - k, r.y + k, k, r.height - 2 * k}, color);
    // Circle centres in the order of the quarters below: upper right, upper left, lower left,
    // lower right. Changing one order without the other turns the corners inwards.
    const glm::vec2 corners[4] = {
        {r.x + r.width - k, r.y + r.height - k}, {r.x + k, r.y + r.height - k}, {r.x + k, r.y + k}, {r.x + r.width - k, r.y + k}};
    const glm::vec2 uv{0.0f};
    for (int q = 0; q < 4; ++q) {
        // Quarter q of the circle: counter-clockwise from the +x axis.
        for (int s = 0; s < kCornerSegments; ++s) {
            // Each triangle spans 90 / 8 = 11.25 degrees, and one quarter ends at the angle where
            // the next begins.
            const float a0 = (static_cast<float>(q) + static_cast<float>(s) / kCornerSegments) * kQuarterTurn;
            const float a1 = (static_cast<float>(q) + static_cast<float>(s + 1) / kCornerSegments) * kQuarterTurn;
            const glm::vec2 p = corners[q];
            batch_.triangle(0, false, {p, uv, color}, {p + k * glm::vec2(std::cos(a0), std::sin(a0)), uv, color},
                            {p + k * glm::vec2(std::cos(a1), std::sin(a1)), uv, color});
        }
    }
}

void AdOverlayPass::text(const std::string& line, glm::vec2 centre, float pixels, bool bold, const glm::vec4& color,
                         float max_width) {
    // Works on code points rather than bytes, so the "·" in a banner line is one glyph.
    const std::u32string chars = decode_utf8(line);
    int size = std::clamp(static_cast<int>(std::lround(pixels)), 4, 256);
    const FontCache::Entry* f = fonts_.get(bold, size, batch_);
    if (!f) return;
    float width = line_width(*f->atlas, chars);
    // Shrinks in proportion: size 64 measuring 800 wide with 400 allowed becomes 32. The result is
    // truncated, so it errs on the small side, and the line is measured again with the new atlas.
    // At the floor of 4 it may still be too wide.
    if (max_width > 0.0f && width > max_width) {
        size = std::max(4, static_cast<int>(static_cast<float>(size) * max_width / width));
        f = fonts_.get(bold, size, batch_);
        if (!f) return;
        width = line_width(*f->atlas, chars);
    }
    const GlyphAtlas& atlas = *f->atlas;
    float pen = std::round(centre.x - width * 0.5f);
    // Centres the span from descent to ascent on the given point: ascent 16 and descent 4 put the
    // baseline 6 below the centre. Rounding starts the line on whole pixels.
    const float baseline = std::round(centre.y + (atlas.descent - atlas.ascent) * 0.5f);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Glyph& g = atlas.glyph(chars[i]);
        // A glyph without width, such as a space, adds no quad but still moves the pen.
        if (g.x1 > g.x0) {
            const float x0 = pen + g.x0, x1 = pen + g.x1, y0 = baseline + g.y0, y1 = baseline + g.y1;
            batch_.quad(f->texture, true, {{x0, y0}, {g.s0, g.t1}, color}, {{x1, y0}, {g.s1, g.t1}, color},
                        {{x1, y1}, {g.s1, g.t0}, color}, {{x0, y1}, {g.s0, g.t0}, color});
        }
        pen += g.advance;
        if (i + 1 < chars.size()) pen += atlas.kerning(chars[i], chars[i + 1]);
    }
}

}  // namespace av::app
