#pragma once
// The test panel of the ad scene: screen buttons that show the audience-network
// controller's ads and the ad facade's.

#include "platform/core/registry.h"

class ads : public av::Component {
public:
    void ShowFacebookBanner();
    void ShowinterstitialFacebook();
    void ShowRewardedFacebook();
    void ShowadmobBanner();
    void ShowadmobadaptiveBanner();
    void ShowAdmobBigBanner();
    void Showinterstitial();
    void ShowAdmobRewarded();

    static void bind(av::Binder<ads>& b);
};
