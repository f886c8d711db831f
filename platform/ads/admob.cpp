/*
 * Derives an adaptive banner's height by integer division, then clamps it: portrait width 1080
 * gives 135, cut to 90.
 */
#include "platform/ads/admob.h"

#include <algorithm>

namespace av {

AdMobSize AdMobSize::anchored_adaptive(int width, ScreenOrientation orientation) {
    const int height = orientation == ScreenOrientation::Landscape ? width / 16 : width / 8;
    return {width, std::clamp(height, 50, 90), true};
}

}  // namespace av
