/*
 * Reads which ad objects the world's AdsManager holds into a bit mask, and builds a facade from
 * such a mask in a world without one. The mask travels in the recording's header between the two.
 */
#include "app/replay/ad_facade_parts.h"

#include "game/ads/AdsManager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace av::app {

std::uint8_t ad_facade_parts(World& world) {
    const AdsManager* facade = AdsManager::Instance(world);
    if (!facade) return 0;
    std::uint8_t parts = kAdFacade;
    if (facade->bannerView) parts |= kAdBanner;
    if (facade->bannerView2) parts |= kAdBigBanner;
    if (facade->AdaptiveBanner) parts |= kAdAdaptiveBanner;
    if (facade->interstitial) parts |= kAdInterstitial;
    if (facade->rewardBasedVideo) parts |= kAdRewardedVideo;
    return parts;
}

void make_ad_facade(World& world, std::uint8_t parts) {
    // Without the kAdFacade bit the other bits count for nothing: 0x02 makes nothing, 0x03 a
    // facade with a banner. An existing facade is left as it is, even if its parts differ.
    if (!(parts & kAdFacade) || AdsManager::Instance(world)) return;
    AdsManager& facade = world.create_object("AdsManager").add_component<AdsManager>();
    AdsManager::Instance(world);  // the instance, kept through the level's load
    const AdUnitId unit;
    if (parts & kAdBanner) facade.initAdmobBanner(unit);
    if (parts & kAdBigBanner) facade.initBigAdmobBanner(unit);
    if (parts & kAdAdaptiveBanner) facade.initAdmobAdaptiveBanner(unit);
    if (parts & kAdInterstitial) facade.initAdmobInterstitial(unit);
    if (parts & kAdRewardedVideo) facade.RequestRewardBasedVideo(unit);
}

}  // namespace av::app
