#pragma once
// The AdMob mobile ads SDK, as far as the game calls it: banner views of a
// fixed or anchored adaptive size at a screen anchor, an interstitial, and the
// SDK's one rewarded-video object. Loads are asynchronous; their outcome and
// the player's actions arrive as events on the SDK's own thread.

#include <memory>
#include <string>

#include "platform/ads/ad_sdk.h"

namespace av {

/// A banner's size in density-independent pixels.
struct AdMobSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;  // an anchored adaptive size

    /// The standard banner, 320 × 50.
    static AdMobSize banner() { return {320, 50, false}; }
    /// The medium rectangle, 300 × 250.
    static AdMobSize medium_rectangle() { return {300, 250, false}; }
    /// The anchored adaptive banner for a full width (pixels) in an orientation:
    /// the SDK picks a height of 50 to 90 from the width, flatter in landscape.
    static AdMobSize anchored_adaptive(int width, ScreenOrientation orientation);

    friend bool operator==(const AdMobSize&, const AdMobSize&) = default;
};

/// Where a banner view is anchored on the screen.
enum class AdMobPosition { Top, BottomLeft };

/// An ad request. The game sends only the default request: no keywords, no
/// test devices, no extras.
struct AdMobRequest {};

/// A reward granted by a rewarded video watched to its end.
struct AdMobReward {
    std::string type;
    double amount = 0.0;
};

/// A banner view: created visible, it appears once its ad has loaded and
/// stays until hidden. Destroying the object removes the banner.
class AdMobBannerView {
public:
    virtual ~AdMobBannerView() = default;
    virtual void load_ad(const AdMobRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

/// A full-screen ad shown between screens. Showing it uses the loaded ad up;
/// it must be loaded again before the next show.
class AdMobInterstitial {
public:
    virtual ~AdMobInterstitial() = default;
    virtual void load_ad(const AdMobRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    /// Puts the loaded ad on screen; without a loaded ad, nothing.
    virtual void show() = 0;

    virtual AdEvent<>& on_ad_loaded() = 0;
    /// The player closed the ad.
    virtual AdEvent<>& on_ad_closed() = 0;
};

/// The SDK's rewarded video, one object per app, loaded for a unit at a time.
class AdMobRewardedVideo {
public:
    virtual ~AdMobRewardedVideo() = default;
    virtual void load_ad(const AdMobRequest& request, const AdUnitId& ad_unit_id) = 0;
    virtual bool is_loaded() const = 0;
    /// Plays the loaded video; without one, nothing.
    virtual void show() = 0;

    virtual AdEvent<>& on_ad_loaded() = 0;
    /// A load failed; the SDK's message says why.
    virtual AdEvent<const std::string&>& on_ad_failed_to_load() = 0;
    virtual AdEvent<>& on_ad_opening() = 0;
    virtual AdEvent<>& on_ad_started() = 0;
    /// The video was watched to its end.
    virtual AdEvent<const AdMobReward&>& on_ad_rewarded() = 0;
    virtual AdEvent<>& on_ad_closed() = 0;
};

class AdMob {
public:
    virtual ~AdMob() = default;
    virtual std::unique_ptr<AdMobBannerView> create_banner_view(const AdUnitId& ad_unit_id, AdMobSize size,
                                                                AdMobPosition position) = 0;
    virtual std::unique_ptr<AdMobInterstitial> create_interstitial(const AdUnitId& ad_unit_id) = 0;
    /// The one rewarded-video object; it lives as long as the SDK.
    virtual AdMobRewardedVideo& rewarded_video() = 0;
};

}  // namespace av
