#pragma once
// The audience-network controller: one banner, one interstitial and one
// rewarded video of Meta's Audience Network, loaded once the placements are
// copied from the ad start-up component (adInitialize) and loaded again after
// every close. It reports each ad's state on three optional labels and in the
// log. The test panel `ads` reaches it through `_instance`.
//
// The placements are copied 0.5 s after the first frame; while they are
// still unset then (the configuration has not arrived, or failed), they are
// looked at again every 0.5 s and the ads load as soon as they arrive. A
// full-screen ad is shown only when the shared `isLoaded` flag is set and that
// very ad has loaded, so the SDK is never handed an ad that did not load.
// A closed rewarded video pays 50 into "BRISKWAY_COINS" in build index 3.
//
// Every ad is registered with the controller's object, so its events arrive
// on the main loop and stop with the object.

#include <memory>
#include <string>

#include "platform/ads/audience_network.h"
#include "platform/core/registry.h"
#include "platform/ui/label.h"

class FacebookAdsManager : public av::Component {
public:
    std::unique_ptr<av::AudienceNetworkInterstitial> interstitialAd;
    std::unique_ptr<av::AudienceNetworkRewardedVideo> rewardedVideoAd;
    bool isLoaded = false;  // either full-screen ad loaded; cleared when either is shown
    bool didClose = false;  // either was closed; cleared when either loads
    av::Ref<av::Label> statusLabelBanner;
    av::Ref<av::Label> statusLabelInterstitial;
    av::Ref<av::Label> statusLabelRewarded;
    std::unique_ptr<av::AudienceNetworkAdView> adView;
    av::AudienceNetworkAdPosition currentAdViewPosition = av::AudienceNetworkAdPosition::Custom;
    av::ScreenOrientation currentScreenOrientation = av::ScreenOrientation::Unknown;
    static inline av::Ref<FacebookAdsManager> _instance;
    av::AdUnitId FBBannerID;
    av::AdUnitId FBInterstitialID;
    av::AdUnitId FBRewardedID;

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_rect_resized() override;
    void on_destroyed() override;

    /// Copies the placements and loads the three ads.
    void ID();
    /// Copies the placements once they have arrived; until then looks again every 0.5 s.
    void RetryID();
    void LoadBanner();
    void LoadInterstitial();
    void LoadRewardedVideo();
    void SetAdViewPosition(av::AudienceNetworkAdPosition adPosition);
    /// Custom → top → bottom → custom.
    void ChangePosition();
    void ShowFacebookInterstitial();
    void ShowFacebookRewardedVideo();
    void GetReward();
    void NextScene();

    static void bind(av::Binder<FacebookAdsManager>& b);

private:
    static void set_label(const av::Ref<av::Label>& label, std::string text);
    static bool placements_set();
};
