#pragma once
// Meta's Audience Network SDK, as far as the game calls it: a banner view, an
// interstitial and a rewarded video, each loaded for a placement, with their
// events and the SDK's validity test.
//
// The SDK raises events on its own thread. An ad registered with a scene
// object has its events delivered on the main loop instead (during World::step),
// and only while that object exists. Destroying an ad object disposes it: a
// disposed ad raises nothing more.

#include <memory>
#include <string>

#include "platform/ads/ad_sdk.h"

namespace av {

class SceneObject;

/// The SDK's standard banner height.
inline constexpr int kAudienceNetworkBannerHeight = 50;

/// Where a banner view is placed. The values are the SDK's.
enum class AudienceNetworkAdPosition { Custom = 0, Top = 1, Bottom = 2 };

/// What every Audience Network ad has.
class AudienceNetworkAd {
public:
    virtual ~AudienceNetworkAd() = default;
    /// Delivers this ad's events on the main loop, while `object` exists.
    virtual void register_with(SceneObject& object) = 0;
    virtual void load_ad() = 0;
    /// The SDK's validity test of the loaded ad.
    virtual bool is_valid() const = 0;

    virtual AdEvent<>& on_loaded() = 0;
    /// A load failed; the SDK's error text says why.
    virtual AdEvent<const std::string&>& on_failed() = 0;
    virtual AdEvent<>& on_impression_logged() = 0;
    virtual AdEvent<>& on_clicked() = 0;
};

/// A banner view; it appears where it was last shown, once loaded.
class AudienceNetworkAdView : public AudienceNetworkAd {
public:
    /// At the top or bottom edge; Custom shows it at (0, 0).
    virtual void show(AudienceNetworkAdPosition position) = 0;
    /// At a point, in the SDK's units.
    virtual void show(double x, double y) = 0;
};

/// A full-screen ad: the interstitial, and the rewarded video below.
class AudienceNetworkFullScreenAd : public AudienceNetworkAd {
public:
    /// Loaded and not yet shown.
    virtual bool is_loaded() const = 0;
    /// Puts the loaded ad on screen; without a loaded ad, nothing.
    virtual void show() = 0;

    /// The player closed the ad.
    virtual AdEvent<>& on_closed() = 0;
    /// The ad's screen went away, after a close or without one.
    virtual AdEvent<>& on_activity_destroyed() = 0;
};

using AudienceNetworkInterstitial = AudienceNetworkFullScreenAd;

class AudienceNetworkRewardedVideo : public AudienceNetworkFullScreenAd {
public:
    /// The server confirmed the reward of a video watched to its end.
    virtual AdEvent<>& on_reward_validated() = 0;
    /// The server refused the reward or did not answer.
    virtual AdEvent<>& on_reward_not_validated() = 0;
};

class AudienceNetwork {
public:
    virtual ~AudienceNetwork() = default;
    /// Starts the SDK; loads before this fail.
    virtual void initialize() = 0;
    virtual std::unique_ptr<AudienceNetworkAdView> create_ad_view(const AdUnitId& placement_id, int height) = 0;
    virtual std::unique_ptr<AudienceNetworkInterstitial> create_interstitial(const AdUnitId& placement_id) = 0;
    virtual std::unique_ptr<AudienceNetworkRewardedVideo> create_rewarded_video(const AdUnitId& placement_id) = 0;
};

}  // namespace av
