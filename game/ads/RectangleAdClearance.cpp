/*
 * Each frame undoes the shift applied last time, measures the element at its scene position and
 * shifts it again if the ad rectangle would cover it. The measurement is in screen pixels and the
 * shift in reference pixels, so the UI scale converts between them.
 */
#include "game/ads/RectangleAdClearance.h"

#include <algorithm>
#include <optional>

#include "game/ads/AdsManager.h"
#include "platform/ads/ad_overlay_layout.h"
#include "platform/ads/admob.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

bool rectangle_ad_possible(av::World& world) {
    if (world.prefs().get_string("AdStatus") != "true") return false;
    // A held bannerView2 is enough; whether it is on screen at the moment is not asked.
    const AdsManager* ads = AdsManager::Instance(world);
    return ads && ads->bannerView2;
}

void RectangleAdClearance::on_activated() { on_frame(); }

void RectangleAdClearance::on_frame() {
    av::UiRect* rect = object().get_component<av::UiRect>();
    if (!rect) return;
    // Back where the scene puts it, then as far right as the rectangle needs.
    rect->offset_min.x -= applied_;
    rect->offset_max.x -= applied_;
    applied_ = 0.0f;
    if (!rectangle_ad_possible(world())) return;
    const av::Screen& screen = world().screen();
    const std::optional<av::ScreenRectangle> placed = av::ui_rect_on_screen(object(), screen);
    if (!placed) return;
    const av::AdMobSize size = av::AdMobSize::medium_rectangle();
    const float density = av::ad_density(screen);
    const float scale = av::ui_scale(screen);
    if (placed->y >= static_cast<float>(size.height) * density) return;  // above the rectangle
    const float clear = static_cast<float>(size.width) * density + margin * scale;
    // With density 2, scale 1.5 and margin 12, the 300-unit-wide rectangle gives clear = 618: an
    // element at x 318 moves 200, one at x 700 moves 0.
    applied_ = std::max(0.0f, (clear - placed->x) / scale);
    rect->offset_min.x += applied_;
    rect->offset_max.x += applied_;
}

std::string RectangleAdClearance::check_fields() const {
    return margin >= 0.0f ? std::string() : "margin must be 0 or more, got " + std::to_string(margin);
}

void RectangleAdClearance::bind(av::Binder<RectangleAdClearance>& b) { b.field("margin", &RectangleAdClearance::margin); }

AV_REGISTER_COMPONENT(RectangleAdClearance)
