#pragma once
// The simulated networks' shown ads drawn over everything else in the frame
// (a Renderer overlay), where ad_overlay_layout.h puts them. Each shows a
// test creative that says what it is: "Test ad", the network and the format,
// with the small "Ad" badge. A full-screen ad covers the screen with its
// creative, its close or skip control and, for a video, the countdown and a
// bar of how much has played. With networks other than the simulated ones
// (a real SDK draws its own ads) it draws nothing.

#include <string>

#include "platform/ads/ad_overlay_layout.h"
#include "platform/render/font_cache.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_batch.h"

namespace av::app {

class AdOverlayPass : public RenderOverlay {
public:
    /// Needs the OpenGL context current.
    AdOverlayPass();
    AdOverlayPass(const AdOverlayPass&) = delete;
    AdOverlayPass& operator=(const AdOverlayPass&) = delete;

    void draw(World& world, int width, int height) override;
    /// Draws a layout made for a `width` × `height` screen.
    void draw(const AdOverlayLayout& layout, int width, int height);

private:
    void banner(const AdOverlayItem& item, float d);
    void full_screen(const AdOverlayItem& item, float d);
    void badge(glm::vec2 top_left, float d);
    void box(const ScreenRectangle& r, const glm::vec4& color);
    void rounded(const ScreenRectangle& r, float radius, const glm::vec4& color);
    /// One line centred on `centre`, made smaller if it would be wider than `max_width`.
    void text(const std::string& line, glm::vec2 centre, float pixels, bool bold, const glm::vec4& color, float max_width);

    UiBatch batch_;
    FontCache fonts_;
};

}  // namespace av::app
