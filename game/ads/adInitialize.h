#pragma once
// The ad start-up component: once per run it downloads the ad configuration
// from the ad-configuration endpoint, keeps the unit identifiers and hands
// them to the ad facade (AdsManager). The audience-network controller reads
// its three placements from the class-wide fields by itself. The row of
// wrapper operations is for screen buttons.
//
// The reply is read as a JSON object, keeping member order: when its first
// ten members all have text values, they are taken by position (member 0 is
// not used; then BannerId, BannerBigId, BannerAdaptiveId, InterstitialId,
// admobRewardedVideo, the three Facebook placements, vidnetid). Anything
// else (not JSON, fewer than ten members, a value that is not a text, an
// error status) is a failed fetch: nothing is kept or handed over and the
// next adInitialize to start downloads again. Only identifiers come from the
// reply; they go to the SDKs as identifiers and nowhere else.

#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/core/registry.h"

class adInitialize : public av::Component {
public:
    av::AdUnitId BannerId;
    av::AdUnitId BannerBigId;
    av::AdUnitId BannerAdaptiveId;
    av::AdUnitId InterstitialId;
    av::AdUnitId vidnetid;
    av::AdUnitId admobRewardedVideo;
    static inline av::AdUnitId FacebookBannerId;
    static inline av::AdUnitId FacebookInterstitialId;
    static inline av::AdUnitId FacebookRewardedVideo;
    static inline bool initializeOnce = true;  // no configuration parsed in this run yet
    std::vector<std::string> items;            // the last reply, split at every double quote

    /// Where the configuration document lives on an endpoint (scheme and host).
    static std::string config_url(const std::string& endpoint);

    void on_first_frame() override;

    // Wrappers for screen buttons.
    void showAdmobBanner();
    void hideAdmobBanner();
    void ShowAdaptiveBanner();
    void HideAdaptiveBanner();
    void showAdmobInterstitial();
    void hideInterstitial();
    void requestAdmobRewarded();
    void showAdmobRewarded();
    void showVidnetAD();
    void showApplovinAD();
    void showHeyzap();
    void showTestSuite();
    void showSmallNativeAd();
    void showmediumNativeAd();
    void showlargeNativeAd();
    void hideSmallNativeAd();
    void hideMediumNativeAd();
    void hideLargeNativeAd();

    static void bind(av::Binder<adInitialize>& b);

private:
    av::Routine start_up();
    void hand_over();
};
