/*
 * Moves a list of UI elements down while a top banner is possible and back when it is not,
 * applying only the change since the last shift.
 */
#include "game/ads/BannerSafeArea.h"

#include "game/ads/AdsManager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_rect.h"

bool top_banner_possible(av::World& world) {
    if (world.prefs().get_string("AdStatus") != "true") return false;
    const AdsManager* ads = AdsManager::Instance(world);
    return ads && (ads->bannerView || ads->AdaptiveBanner);
}

void BannerSafeArea::on_activated() { on_frame(); }

void BannerSafeArea::on_frame() { apply(top_banner_possible(world()) ? top : 0.0f); }

void BannerSafeArea::apply(float shift) {
    // With top at 90, the first shift gives by = 90 and the following frames 0, which return
    // early; when ads go off, by = -90 restores the offsets.
    const float by = shift - applied_;
    if (by == 0.0f) return;
    for (const av::Ref<av::SceneObject>& element : elements) {
        av::UiRect* rect = element ? element->get_component<av::UiRect>() : nullptr;
        if (!rect) continue;
        rect->offset_min.y -= by;
        rect->offset_max.y -= by;
    }
    applied_ = shift;
}

void BannerSafeArea::bind(av::Binder<BannerSafeArea>& b) {
    b.field("top", &BannerSafeArea::top);
    b.field("elements", &BannerSafeArea::elements);
}

AV_REGISTER_COMPONENT(BannerSafeArea)
