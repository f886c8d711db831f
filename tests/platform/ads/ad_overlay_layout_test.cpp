// Where the shown ads go on screens of several sizes, the full-screen ads'
// control and what pressing it does, and the videos' countdown.
#include <gtest/gtest.h>

#include "platform/ads/ad_overlay_layout.h"

namespace av {
namespace {

using AdState = SimulatedAdNetworks::AdState;

// Builds a shown banner by hand, with no network behind it, so a layout test can pick any position
// and size. A width of 0 means the full screen width, as the "audience.banner" rows below expect.
AdState banner(const std::string& name, const std::string& position, int width, int height) {
    AdState s;
    s.name = name;
    s.visible = true;
    s.position = position;
    s.width = width;
    s.height = height;
    return s;
}

// Position, width and height keep their defaults, because a full-screen ad is placed from the
// screen alone. The seconds on screen drive a video's countdown, progress and control.
AdState full_screen(const std::string& name, double seconds_on_screen) {
    AdState s;
    s.name = name;
    s.visible = true;
    s.seconds_on_screen = seconds_on_screen;
    return s;
}

// Rectangles start at the lower-left corner with y pointing up, so a top banner's y is the screen
// height less its own height. Sizes scale by the short side over 720: at 1920x1080 the factor is
// 1.5, so 320x50 becomes 480x75 at x = (1920 - 480) / 2 = 720 and y = 1080 - 75 = 1005.
TEST(AdOverlayLayout, BannersSitAtTheirAnchorsScaledWithTheShortSide) {
    struct Case {
        Screen screen;
        AdState ad;
        ScreenRectangle expected;
    };
    // A position written as "x,y" measures y down from the top edge and scales as sizes do:
    // "0,100" at 1920x1080 gives 1080 - 150 - 75 = 855. Text that is not a point falls back to the
    // top, 720 - 50 = 670.
    const Case cases[] = {
        {{1280, 720}, banner("admob.banner", "top", 320, 50), {480, 670, 320, 50}},
        {{1920, 1080}, banner("admob.banner", "top", 320, 50), {720, 1005, 480, 75}},
        {{720, 1280}, banner("admob.banner", "top", 320, 50), {200, 1230, 320, 50}},
        {{1280, 720}, banner("admob.medium_rectangle", "bottom-left", 300, 250), {0, 0, 300, 250}},
        {{640, 360}, banner("admob.medium_rectangle", "bottom-left", 300, 250), {0, 0, 150, 125}},
        // The adaptive banner spans the width whatever width it was sized for.
        {{1280, 720}, banner("admob.adaptive_banner", "top", 1280, 80), {0, 640, 1280, 80}},
        {{1920, 1080}, banner("admob.adaptive_banner", "top", 1280, 80), {0, 960, 1920, 120}},
        {{1280, 720}, banner("audience.banner", "bottom", 0, 50), {0, 0, 1280, 50}},
        {{1280, 720}, banner("audience.banner", "top", 0, 50), {0, 670, 1280, 50}},
        {{1280, 720}, banner("audience.banner", "0,100", 0, 50), {0, 570, 1280, 50}},
        {{1920, 1080}, banner("audience.banner", "0,100", 0, 50), {0, 855, 1920, 75}},
        {{1280, 720}, banner("audience.banner", "not a point", 0, 50), {0, 670, 1280, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad.name + " at " + c.ad.position + " on " + std::to_string(c.screen.width) + "x" +
                     std::to_string(c.screen.height));
        const AdOverlayLayout layout = layout_ad_overlay({c.ad}, c.screen);
        ASSERT_EQ(layout.items.size(), 1u);
        EXPECT_EQ(layout.items[0].kind, AdOverlayKind::Banner);
        EXPECT_EQ(layout.items[0].rect, c.expected);
        EXPECT_EQ(layout.full_screen(), nullptr);
    }
}

TEST(AdOverlayLayout, HiddenAndUnknownAdsAreLeftOutAndTheNewestFullScreenAdIsOnTop) {
    AdState hidden = banner("admob.banner", "top", 320, 50);
    hidden.visible = false;
    // The interstitial has been up for 5 s and the video for 1 s, so the video is the newer.
    // "someone.else" is visible and newer than both, so it would end up on top if unknown names
    // were not dropped.
    const std::vector<AdState> ads{full_screen("admob.interstitial", 5.0), full_screen("video", 1.0), hidden,
                                   banner("admob.medium_rectangle", "bottom-left", 300, 250),
                                   full_screen("someone.else", 0.5)};
    const AdOverlayLayout layout = layout_ad_overlay(ads, {1280, 720});
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[0].name, "admob.medium_rectangle");  // banners under the full-screen ads
    EXPECT_EQ(layout.items[1].name, "admob.interstitial");
    EXPECT_EQ(layout.items[2].name, "video");
    ASSERT_NE(layout.full_screen(), nullptr);
    EXPECT_EQ(layout.full_screen()->name, "video");
    EXPECT_EQ(layout.full_screen()->network, "Video ads");
}

// The landscape, portrait and double-size screens share the same bounds because margins are
// multiplied by the layout's density and the rest are fractions of the screen.
TEST(AdOverlayLayout, AFullScreenAdCoversTheScreenWithAControlAtTheUpperRight) {
    for (const Screen screen : {Screen{1280, 720}, Screen{720, 1280}, Screen{2560, 1440}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const AdOverlayLayout layout = layout_ad_overlay({full_screen("audience.interstitial", 0.0)}, screen);
        const AdOverlayItem& ad = *layout.full_screen();
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        EXPECT_EQ(ad.rect, (ScreenRectangle{0, 0, w, h}));
        EXPECT_EQ(ad.network, "Audience Network");
        EXPECT_EQ(ad.control_text, "Close ×");
        EXPECT_EQ(ad.ending, AdEnding::Close);
        EXPECT_TRUE(ad.countdown.empty());
        // Inside the screen, near its upper-right corner.
        const ScreenRectangle& c = ad.control;
        EXPECT_GT(c.x, w * 0.5f);
        EXPECT_LE(c.x + c.width, w);
        // With y pointing up, a lower edge above 0.8 of the height puts the whole control in the
        // top fifth.
        EXPECT_GT(c.y, h * 0.8f);
        EXPECT_LE(c.y + c.height, h);
        // The hit area holds the control and a margin round it, and not the middle of the ad.
        const ScreenRectangle& hit = ad.control_hit;
        EXPECT_TRUE(hit.contains({c.x, c.y}));
        // One pixel is taken off so that the check does not depend on whether a rectangle contains
        // its far edge.
        EXPECT_TRUE(hit.contains({c.x + c.width - 1, c.y + c.height - 1}));
        // Together with the next line this bounds the margin on the left: a finger 5 scaled units
        // outside the control still presses it, one 20 units outside does not.
        EXPECT_TRUE(hit.contains({c.x - 5 * layout.density, c.y + c.height * 0.5f}));
        EXPECT_FALSE(hit.contains({c.x - 20 * layout.density, c.y + c.height * 0.5f}));
        EXPECT_FALSE(hit.contains({w * 0.5f, h * 0.5f}));
    }
}

TEST(AdOverlayLayout, AVideoCountsDownToItsRewardThenItsControlFinishesIt) {
    struct Case {
        std::string name;
        double seconds_on_screen;
        std::string countdown;
        std::string control;
        AdEnding ending;
        float progress;
    };
    // A video lasts 15 s and the seconds left are rounded up: after 14.2 s the 0.8 s left reads "1
    // s". The switch from Skip to Finish includes 15.0 itself, and later times hold progress at 1.
    const Case cases[] = {
        {"admob.rewarded", 0.0, "Reward in 15 s", "Skip", AdEnding::Skip, 0.0f},
        {"admob.rewarded", 0.5, "Reward in 15 s", "Skip", AdEnding::Skip, 0.5f / 15.0f},
        {"audience.rewarded", 14.2, "Reward in 1 s", "Skip", AdEnding::Skip, 14.2f / 15.0f},
        {"audience.rewarded", 15.0, "Reward earned", "Close ×", AdEnding::Finish, 1.0f},
        {"admob.rewarded", 40.0, "Reward earned", "Close ×", AdEnding::Finish, 1.0f},
        {"video", 3.0, "Video ends in 12 s", "Skip", AdEnding::Skip, 0.2f},
        {"video", 15.5, "Video finished", "Close ×", AdEnding::Finish, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " after " + std::to_string(c.seconds_on_screen) + " s");
        const AdOverlayLayout layout = layout_ad_overlay({full_screen(c.name, c.seconds_on_screen)}, {1280, 720});
        const AdOverlayItem& ad = *layout.full_screen();
        EXPECT_EQ(ad.countdown, c.countdown);
        EXPECT_EQ(ad.control_text, c.control);
        EXPECT_EQ(ad.ending, c.ending);
        EXPECT_NEAR(ad.progress, c.progress, 1e-5);
    }
}

}  // namespace
}  // namespace av
