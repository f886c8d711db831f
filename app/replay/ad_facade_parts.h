#pragma once
// Which parts of the ad facade (AdsManager, made by the boot scene and kept
// through scene loads) a level run had at its first frame. A replay loads
// the level without the boot scene, so it makes the same parts again: the
// banners the HUD's safe area makes room for, and the handlers the recorded
// ad events are delivered to. Their ad units are not kept: in a replay the
// networks' answers come from the recording, not from loads.

#include <cstdint>

namespace av {
class World;
}

namespace av::app {

enum AdFacadePart : std::uint8_t {
    kAdFacade = 1 << 0,
    kAdBanner = 1 << 1,
    kAdBigBanner = 1 << 2,
    kAdAdaptiveBanner = 1 << 3,
    kAdInterstitial = 1 << 4,
    kAdRewardedVideo = 1 << 5,
};
inline constexpr std::uint8_t kAllAdFacadeParts = 0x3f;

/// The parts the world's facade has now; 0 when it has none.
std::uint8_t ad_facade_parts(World& world);
/// Makes a facade with `parts`, kept through scene loads, where the world has
/// none (a replay started over keeps the one it made).
void make_ad_facade(World& world, std::uint8_t parts);

}  // namespace av::app
