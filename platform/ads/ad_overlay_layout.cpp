/*
 * Turns the networks' ad states into rectangles, texts and endings for drawing and input. Visible
 * ads with a known name are split by kind: banners go straight into the list, while full-screen
 * ads are collected, sorted by time on screen and appended above them. Sizes in
 * density-independent pixels are multiplied by one density, and positions are measured from the
 * lower-left corner. Nothing is kept between calls, so countdowns and control endings follow from
 * the time passed in.
 */
#include "platform/ads/ad_overlay_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace av {
namespace {

struct AdLook {
    const char* name;
    const char* network;
    const char* format;
    AdOverlayKind kind;
};

// Names are matched exactly. The kind decides whether an ad is laid out as a banner or covers the
// screen, and whether it has a countdown.
constexpr AdLook kLooks[] = {
    {"admob.banner", "AdMob", "Banner", AdOverlayKind::Banner},
    {"admob.medium_rectangle", "AdMob", "Medium rectangle", AdOverlayKind::Banner},
    {"admob.adaptive_banner", "AdMob", "Adaptive banner", AdOverlayKind::Banner},
    {"admob.interstitial", "AdMob", "Interstitial", AdOverlayKind::Interstitial},
    {"admob.rewarded", "AdMob", "Rewarded video", AdOverlayKind::RewardedVideo},
    {"audience.banner", "Audience Network", "Banner", AdOverlayKind::Banner},
    {"audience.interstitial", "Audience Network", "Interstitial", AdOverlayKind::Interstitial},
    {"audience.rewarded", "Audience Network", "Rewarded video", AdOverlayKind::RewardedVideo},
    {"video", "Video ads", "Video", AdOverlayKind::Video},
};

constexpr float kReferenceShortSide = 720.0f;
// The full-screen control, in density-independent pixels.
constexpr float kControlWidth = 132.0f;
constexpr float kControlHeight = 48.0f;
constexpr float kControlMargin = 24.0f;
constexpr float kControlHitMargin = 12.0f;

const AdLook* look_of(const std::string& name) {
    for (const AdLook& look : kLooks) {
        if (name == look.name) return &look;
    }
    return nullptr;
}

/// "x,y" in density-independent pixels; (0, 0) when it does not read so.
glm::vec2 custom_position(const std::string& position) {
    double x = 0.0, y = 0.0;
    if (std::sscanf(position.c_str(), "%lf,%lf", &x, &y) != 2 || !std::isfinite(x) || !std::isfinite(y)) return {0, 0};
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A custom position counts down from the top, so y is flipped: on a 720 × 1280 screen at density
// 1, "0,100" with height 50 gives y = 1280 − 100 − 50 = 1130.
ScreenRectangle banner_rect(const SimulatedAdNetworks::AdState& ad, const Screen& screen, float d) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const float height = static_cast<float>(ad.height) * d;
    // The adaptive banner is sized for the full width, the Audience Network's always spans it.
    const bool full_width = ad.width <= 0 || ad.name == "admob.adaptive_banner";
    const float width = full_width ? w : static_cast<float>(ad.width) * d;
    if (ad.position == "bottom-left") return {0.0f, 0.0f, width, height};
    if (ad.position == "bottom") return {(w - width) * 0.5f, 0.0f, width, height};
    if (ad.position == "top") return {(w - width) * 0.5f, h - height, width, height};
    const glm::vec2 at = custom_position(ad.position) * d;
    return {at.x, h - at.y - height, width, height};
}

std::string countdown_text(AdOverlayKind kind, double remaining) {
    const bool rewarded = kind == AdOverlayKind::RewardedVideo;
    if (remaining <= 0.0) return rewarded ? "Reward earned" : "Video finished";
    // Rounded up, so the text never reads 0 s while time is left: 14.2 remaining shows 15, and 0.3
    // shows 1.
    const int seconds = static_cast<int>(std::ceil(remaining));
    return (rewarded ? "Reward in " : "Video ends in ") + std::to_string(seconds) + " s";
}

void lay_out_full_screen(AdOverlayItem& item, const SimulatedAdNetworks::AdState& ad, const Screen& screen, float d) {
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    item.rect = {0.0f, 0.0f, w, h};
    const float cw = kControlWidth * d;
    const float ch = kControlHeight * d;
    const float m = kControlMargin * d;
    // At density 1 on 720 × 1280 the control starts at (564, 1208) and measures 132 × 48; the hit
    // area starts at (552, 1196) and measures 156 × 72.
    item.control = {w - m - cw, h - m - ch, cw, ch};
    const float hm = kControlHitMargin * d;
    item.control_hit = {item.control.x - hm, item.control.y - hm, cw + 2 * hm, ch + 2 * hm};
    item.control_text = "Close ×";
    item.ending = AdEnding::Close;
    // An interstitial keeps its empty countdown and zero progress, and can be closed at once.
    if (item.kind == AdOverlayKind::Interstitial) return;

    const double played = std::max(0.0, ad.seconds_on_screen);
    const double remaining = kSimulatedVideoSeconds - played;
    item.countdown = countdown_text(item.kind, remaining);
    item.progress = static_cast<float>(std::min(1.0, played / kSimulatedVideoSeconds));
    // The same test decides the countdown text, so "Skip" goes with a running count. After 15
    // seconds the text stays "Close ×" but the ending becomes Finish.
    if (remaining > 0.0) {
        item.control_text = "Skip";
        item.ending = AdEnding::Skip;
    } else {
        item.ending = AdEnding::Finish;
    }
}

AdOverlayItem item_for(const std::string& name, const AdLook& look) {
    AdOverlayItem item;
    item.name = name;
    item.kind = look.kind;
    item.network = look.network;
    item.format = look.format;
    return item;
}

}  // namespace

const AdOverlayItem* AdOverlayLayout::full_screen() const {
    // Searches from the end because later items lie on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind != AdOverlayKind::Banner) return &*it;
    }
    return nullptr;
}

// A short side of 1080 gives 1.5 in either orientation; a screen without a size gives 1, so the
// scale is never zero.
float ad_density(const Screen& screen) {
    const int short_side = std::min(screen.width, screen.height);
    return short_side > 0 ? static_cast<float>(short_side) / kReferenceShortSide : 1.0f;
}

AdOverlayLayout layout_ad_overlay(const std::vector<SimulatedAdNetworks::AdState>& ads, const Screen& screen) {
    AdOverlayLayout layout;
    layout.density = ad_density(screen);
    // Holds pointers into `ads`, which stays unchanged during the call. Times of 9 and 2 seconds
    // sort as 9, 2, leaving the newer ad last; equal times keep their input order.
    std::vector<const SimulatedAdNetworks::AdState*> full_screen;
    for (const auto& ad : ads) {
        const AdLook* look = ad.visible ? look_of(ad.name) : nullptr;
        if (!look) continue;
        if (look->kind != AdOverlayKind::Banner) {
            full_screen.push_back(&ad);
            continue;
        }
        AdOverlayItem item = item_for(ad.name, *look);
        item.rect = banner_rect(ad, screen, layout.density);
        layout.items.push_back(std::move(item));
    }
    // The one shown last is on top.
    std::stable_sort(full_screen.begin(), full_screen.end(),
                     [](const auto* a, const auto* b) { return a->seconds_on_screen > b->seconds_on_screen; });
    for (const auto* ad : full_screen) {
        // The lookup cannot be null here, since unknown names were dropped in the first loop.
        AdOverlayItem item = item_for(ad->name, *look_of(ad->name));
        lay_out_full_screen(item, *ad, screen, layout.density);
        layout.items.push_back(std::move(item));
    }
    return layout;
}

}  // namespace av
