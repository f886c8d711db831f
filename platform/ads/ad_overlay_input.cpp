/*
 * Routes one frame's touches and back key between the game and the ads. One layout is computed at
 * the start and serves the whole frame, so a touch is still judged against an ad that the back key
 * has just ended. Each finger's owner is settled when it is first seen and kept in a map across
 * frames until it lifts or is canceled; only a lift can press a control or click a banner.
 */
#include "platform/ads/ad_overlay_input.h"

#include <algorithm>
#include <utility>

namespace av {

bool AdOverlayInput::filter(SimulatedAdNetworks& ads, const Screen& screen, std::vector<Touch>& touches,
                            bool& back_pressed) {
    const AdOverlayLayout layout = layout_ad_overlay(ads.ads(), screen);
    if (const AdOverlayItem* shown = layout.full_screen(); shown && back_pressed) {
        back_pressed = false;
        ads.end_shown(shown->name, shown->ending);
    }
    std::vector<Touch> kept;
    for (Touch touch : touches) {
        if (keep_for_game(ads, layout, touch)) kept.push_back(touch);
    }
    touches = std::move(kept);
    return layout.full_screen() != nullptr;
}

bool AdOverlayInput::keep_for_game(SimulatedAdNetworks& ads, const AdOverlayLayout& layout, Touch& touch) {
    const TouchPhase phase = touch.phase;
    auto it = fingers_.find(touch.finger_id);
    // A new Began replaces an entry left under the same finger id.
    if (phase == TouchPhase::Began || it == fingers_.end()) {
        // A finger first seen after it went down (before the ads were watched) is the game's.
        const Finger finger = phase == TouchPhase::Began ? take(layout, touch.position) : Finger{};
        it = fingers_.insert_or_assign(touch.finger_id, finger).first;
    }
    Finger& finger = it->second;
    bool keep = false;
    switch (finger.owner) {
        case Owner::Game:
            keep = true;
            // The finger stays in the map as Withheld, so its later moves are not mistaken for
            // those of an unknown finger, which would go to the game.
            if (layout.full_screen()) {
                touch.phase = TouchPhase::Canceled;
                finger.owner = Owner::Withheld;
            }
            break;
        case Owner::FullScreenAd:
        case Owner::Banner:
            if (phase == TouchPhase::Ended) lift(ads, layout, finger, touch.position);
            break;
        case Owner::Withheld:
            break;
    }
    // Tests the phase as it arrived, not the Canceled written above, which would drop a finger
    // still down.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) fingers_.erase(it);
    return keep;
}

AdOverlayInput::Finger AdOverlayInput::take(const AdOverlayLayout& layout, glm::vec2 position) const {
    if (const AdOverlayItem* shown = layout.full_screen()) {
        return {Owner::FullScreenAd, shown->name, shown->control_hit.contains(position)};
    }
    // Items run bottom to top, so the reverse walk gives overlapping banners' touch to the upper
    // one.
    for (auto it = layout.items.rbegin(); it != layout.items.rend(); ++it) {
        if (it->rect.contains(position)) return {Owner::Banner, it->name, false};
    }
    return {};
}

void AdOverlayInput::lift(SimulatedAdNetworks& ads, const AdOverlayLayout& layout, const Finger& finger,
                          glm::vec2 position) {
    if (finger.owner == Owner::FullScreenAd) {
        const AdOverlayItem* shown = layout.full_screen();
        // The name is compared because another ad may have come on top since the finger went down.
        if (finger.on_control && shown && shown->name == finger.ad && shown->control_hit.contains(position)) {
            ads.end_shown(shown->name, shown->ending);
        }
        return;
    }
    const bool over_it = std::any_of(layout.items.begin(), layout.items.end(), [&](const AdOverlayItem& item) {
        return item.name == finger.ad && item.rect.contains(position);
    });
    if (over_it) ads.click(finger.ad);
}

}  // namespace av
