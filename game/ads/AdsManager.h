#pragma once
// The in-house ad facade: the one front of the ad networks that the game's
// screens call at fixed moments. One facade exists per run; it survives every
// scene load. The screens reach it through Instance() and make their calls
// only while "AdStatus" is "true" (see common/ad_requests.h).

#include "platform/core/registry.h"

class AdsManager : public av::Component {
public:
    static inline av::Ref<AdsManager> _instance;

    /// The registered facade; if none is registered yet, the first AdsManager in
    /// the loaded scenes is registered and kept through scene loads. Null when
    /// no facade exists (callers then skip their ad call).
    static AdsManager* Instance(av::World& world);

    void on_created() override;

    // The banners, the interstitial and the rewarded video as the screens ask for them.
    virtual void showBanner() {}
    virtual void hideBanner() {}
    virtual void showBigBanner() {}
    virtual void hideBigBanner() {}
    virtual void showAdaptiveBanner() {}
    virtual void hideAdaptiveBanner() {}
    virtual void ShowInterstitail() {}
    virtual void ShowRewardBasedVideo() {}

    static void bind(av::Binder<AdsManager>& b);

private:
    void register_as_instance();
};
