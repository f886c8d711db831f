#pragma once
// The in-house ad facade: the one front of the ad networks that the game's
// screens call at fixed moments. One facade exists per run; it survives every
// scene load. The screens reach it through Instance() and make their calls
// only while "AdStatus" is "true" (see common/ad_requests.h); the facade
// itself never looks at "AdStatus".
//
// It owns three AdMob banners (standard at the top, medium rectangle at the
// bottom left, adaptive at the top), the AdMob interstitial and the SDK's
// rewarded video, and forwards to the engine vendor's video-ad network. Until
// the ad start-up component hands over the unit identifiers (adInitialize),
// it holds no ad objects and every show and hide does nothing.
//
// SDK events arrive on the SDKs' threads; each handler is handed to the main
// loop before it runs (av::on_main_loop).

#include <memory>
#include <string>

#include "platform/ads/ad_networks.h"
#include "platform/core/registry.h"

class AdsManager : public av::Component {
public:
    av::AdMobRewardedVideo* rewardBasedVideo = nullptr;  // the SDK's object, taken on the first rewarded request
    static inline av::Ref<AdsManager> _instance;
    std::unique_ptr<av::AdMobInterstitial> interstitial;
    std::unique_ptr<av::AdMobBannerView> bannerView;      // standard banner, top
    std::unique_ptr<av::AdMobBannerView> bannerView2;     // medium rectangle, bottom left
    std::unique_ptr<av::AdMobBannerView> AdaptiveBanner;  // adaptive banner, top
    bool showAdmobInsterstitial = false;  // an interstitial was asked for before one had loaded
    av::AdMobSize adaptiveSize;           // fixed when the facade is created
    av::AdUnitId rewardedVideoID;         // the unit of the last rewarded request, used for every reload

    /// The registered facade; if none is registered yet, the first AdsManager in
    /// the loaded scenes is registered and kept through scene loads. Null when
    /// no facade exists (callers then skip their ad call).
    static AdsManager* Instance(av::World& world);

    void on_created() override;

    // AdMob banners: created, loaded and hidden once; later only shown or hidden.
    void initAdmobBanner(const av::AdUnitId& admobID);
    void initBigAdmobBanner(const av::AdUnitId& admobID);
    void initAdmobAdaptiveBanner(const av::AdUnitId& admobID);
    virtual void showBanner();
    virtual void hideBanner();
    virtual void showBigBanner();
    virtual void hideBigBanner();
    virtual void showAdaptiveBanner();
    virtual void hideAdaptiveBanner();

    // The AdMob interstitial, reloaded after every close.
    void initAdmobInterstitial(const av::AdUnitId& interstitialID);
    void requestInterstitial();
    /// Shows a loaded interstitial; otherwise shows it as soon as a load finishes.
    virtual void ShowInterstitail();
    /// Cancels a pending show; an interstitial on screen stays.
    void HideAdmobInterstitial();
    void ShowAdmobHeyzap();
    void admobClosed();
    void HandleInterstitialLoaded();

    // The AdMob rewarded video.
    void RequestRewardBasedVideo(const av::AdUnitId& rewardedID);
    av::AdMobRequest createAdRequest() const;
    virtual void ShowRewardBasedVideo();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const av::AdMobReward& reward);
    void HandleRewardBasedVideoClosed();

    // The engine vendor's video-ad network, default placement.
    void InitVidnetadd(const av::AdUnitId& _vidnetid);
    void ShowVidnetADS();
    void showVidnet();
    void Levelpaused();
    void showVidnetAdmob();
    void Levelcomplete();
    void showRewardedVidnet();
    void ShowRewardedVidnetADS();
    void HandleShowResult(av::VideoAdResult result);

    // Entry points of networks this build does not carry, and unused level hooks: no effect.
    void InitAppLovin(const std::string& sdk_key);
    void LoadApLovinRewardedVideo();
    void ShowApLovinRewardedVideo();
    void LoadAppLovin();
    void ShowAppLovin();
    void InitHeyzap(const std::string& heyzapAD);
    void heyzapShow();
    void showHeyzap();
    void showTestSuite();
    void levelfailed();
    void Levelquit();

    static void bind(av::Binder<AdsManager>& b);

private:
    void register_as_instance();
    av::AdNetworks& ads() const;
    std::unique_ptr<av::AdMobBannerView> make_banner(const av::AdUnitId& id, av::AdMobSize size,
                                                     av::AdMobPosition position) const;
    void show_video_if_ready();
};
