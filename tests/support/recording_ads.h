#pragma once
// A stand-in for the ad facade that records each request by name, so tests
// can check the sequence of requests a screen makes.

#include <string>
#include <vector>

#include "game/ads/AdsManager.h"

namespace test_support {

using Calls = std::vector<std::string>;

class RecordingAds : public AdsManager {
public:
    explicit RecordingAds(Calls& calls) : calls_(calls) {}
    void showBanner() override { calls_.push_back("showBanner"); }
    void hideBanner() override { calls_.push_back("hideBanner"); }
    void showBigBanner() override { calls_.push_back("showBigBanner"); }
    void hideBigBanner() override { calls_.push_back("hideBigBanner"); }
    void showAdaptiveBanner() override { calls_.push_back("showAdaptiveBanner"); }
    void hideAdaptiveBanner() override { calls_.push_back("hideAdaptiveBanner"); }
    void ShowInterstitail() override { calls_.push_back("ShowInterstitail"); }
    void ShowRewardBasedVideo() override { calls_.push_back("ShowRewardBasedVideo"); }

private:
    Calls& calls_;
};

}  // namespace test_support
