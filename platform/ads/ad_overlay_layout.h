#pragma once
// Where the simulated networks' shown ads go on the screen, and what they
// say: a test creative per ad, drawn over the game in window mode (see
// app/ad_overlay_pass.h) and pressed through ad_overlay_input.h.
//
// Sizes are density-independent pixels scaled like the game's own UI: one
// is a reference pixel of a 720-pixel short side (ad_density). Banners sit
// where their SDK put them:
//   AdMob "top"          the standard banner centred at the top edge; the
//                        adaptive banner across the full width at the top;
//   AdMob "bottom-left"  the medium rectangle in the lower-left corner;
//   Audience "top" | "bottom" | "x,y"
//                        the full width at the top or bottom edge, or with
//                        its upper-left corner x, y down from the top-left.
// A full-screen ad covers the screen, the newest shown on top, with one
// control at the upper-right corner: "Close ×" on an interstitial; on a video
// "Skip" while its countdown runs, then "Close ×", which finishes it.

#include <string>
#include <vector>

#include "platform/ads/simulated_ad_networks.h"
#include "platform/input/input.h"
#include "platform/ui/screen_texture.h"

namespace av {

/// How long a simulated video plays before its reward (unscaled seconds).
inline constexpr double kSimulatedVideoSeconds = 15.0;

enum class AdOverlayKind { Banner, Interstitial, RewardedVideo, Video };

/// One shown ad on screen. Rectangles are screen pixels, origin lower-left.
struct AdOverlayItem {
    std::string name;     // the ad's name (simulated_ad_networks.h)
    AdOverlayKind kind = AdOverlayKind::Banner;
    ScreenRectangle rect;
    std::string network;  // "AdMob", "Audience Network", "Video ads"
    std::string format;   // "Banner", "Medium rectangle", "Interstitial", "Rewarded video", …

    // Full-screen ads only.
    ScreenRectangle control;      // the close or skip control as drawn
    ScreenRectangle control_hit;  // where a finger presses it: the control and a margin
    std::string control_text;     // "Close ×" or "Skip"
    AdEnding ending = AdEnding::Close;  // what pressing the control does
    std::string countdown;        // videos: "Reward in 12 s", "Reward earned", …; else empty
    float progress = 0.0f;        // videos: how much has played, 0..1
};

struct AdOverlayLayout {
    float density = 1.0f;              // screen pixels per density-independent pixel
    std::vector<AdOverlayItem> items;  // bottom to top: banners, then full-screen ads

    /// The topmost full-screen ad; null when none is on screen.
    const AdOverlayItem* full_screen() const;
};

/// Screen pixels per density-independent pixel for a screen.
float ad_density(const Screen& screen);

/// The visible ads of `ads` (SimulatedAdNetworks::ads) laid out on `screen`.
/// An ad of an unknown name is left out.
AdOverlayLayout layout_ad_overlay(const std::vector<SimulatedAdNetworks::AdState>& ads, const Screen& screen);

}  // namespace av
