// The player's fingers on the ads on screen: a full-screen ad takes every
// finger and the back key, its control ends it as the scenario runner's verbs
// do, a finger the game held is canceled for it, and a tap on a banner is a
// click; the rest reaches the game unchanged.
#include <gtest/gtest.h>

#include "platform/ads/ad_overlay_input.h"

namespace av {
namespace {

const Screen kScreen{1280, 720};

class AdOverlayInputTest : public ::testing::Test {
protected:
    /// Moves the networks' clock, raising what is due.
    void advance(double seconds) {
        now_ += seconds;
        nets_.poll(now_);
    }

    /// One frame of touches through the overlay; returns what the game gets.
    std::vector<Touch> frame(std::vector<Touch> touches, bool back = false) {
        back_left_ = back;
        taken_ = input_.filter(nets_, kScreen, touches, back_left_);
        return touches;
    }

    /// A loaded AdMob interstitial put on screen; `closed` counts its closed events.
    void show_interstitial() {
        interstitial_ = nets_.admob().create_interstitial(std::string("ca-interstitial"));
        interstitial_->on_ad_closed().subscribe([this] { ++closed_; });
        interstitial_->load_ad({});
        advance(1.0);
        interstitial_->show();
    }

    glm::vec2 control_centre() {
        const AdOverlayLayout layout = layout_ad_overlay(nets_.ads(), kScreen);
        const ScreenRectangle& c = layout.full_screen()->control;
        return {c.x + c.width * 0.5f, c.y + c.height * 0.5f};
    }

    SimulatedAdNetworks nets_;
    AdOverlayInput input_;
    double now_ = 0.0;
    bool back_left_ = false;
    bool taken_ = false;
    std::unique_ptr<AdMobInterstitial> interstitial_;
    int closed_ = 0;
};

TEST_F(AdOverlayInputTest, ATapOnTheCloseControlClosesTheAdAndTheGameGetsTheClosedEvent) {
    show_interstitial();
    const glm::vec2 at = control_centre();
    EXPECT_TRUE(frame({{0, at, TouchPhase::Began}}).empty());
    EXPECT_TRUE(taken_);
    EXPECT_TRUE(frame({{0, at + glm::vec2(3, -2), TouchPhase::Ended}}).empty());
    EXPECT_TRUE(nets_.visible().empty());
    EXPECT_EQ(closed_, 0);  // raised at the next frame, as the runner's "close" is
    advance(1.0 / 60.0);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(frame({{1, {640, 360}, TouchPhase::Began}}).size(), 1u);  // the game's again
    EXPECT_FALSE(taken_);
}

TEST_F(AdOverlayInputTest, TouchesElsewhereOrDraggedOffTheControlAreTheAdsAndCloseNothing) {
    show_interstitial();
    const glm::vec2 at = control_centre();
    const std::vector<std::vector<Touch>> presses{
        {{1, {640, 360}, TouchPhase::Began}, {1, {640, 360}, TouchPhase::Ended}},             // the middle of the ad
        {{2, {640, 360}, TouchPhase::Began}, {2, at, TouchPhase::Ended}},                     // down elsewhere, up on it
        {{3, at, TouchPhase::Began}, {3, {640, 360}, TouchPhase::Moved}, {3, {640, 360}, TouchPhase::Ended}},  // off it
        {{4, at, TouchPhase::Began}, {4, at, TouchPhase::Canceled}},
    };
    for (const auto& press : presses) {
        for (const Touch& t : press) EXPECT_TRUE(frame({t}).empty());
    }
    advance(1.0);
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(nets_.visible(), std::vector<std::string>{"admob.interstitial"});
}

TEST_F(AdOverlayInputTest, AFingerTheGameHeldIsCanceledForItWhenAnAdComesUpAndWithheldUntilItLifts) {
    ASSERT_EQ(frame({{5, {100, 100}, TouchPhase::Began}}).size(), 1u);
    show_interstitial();
    const std::vector<Touch> canceled = frame({{5, {110, 100}, TouchPhase::Moved}});
    ASSERT_EQ(canceled.size(), 1u);
    EXPECT_EQ(canceled[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(canceled[0].finger_id, 5);
    EXPECT_TRUE(frame({{5, {120, 100}, TouchPhase::Moved}}).empty());
    nets_.end_shown("admob.interstitial", AdEnding::Close);
    EXPECT_TRUE(frame({{5, {130, 100}, TouchPhase::Stationary}}).empty());  // still withheld, the ad gone
    EXPECT_FALSE(taken_);
    EXPECT_TRUE(frame({{5, {130, 100}, TouchPhase::Ended}}).empty());
    const std::vector<Touch> next = frame({{5, {200, 200}, TouchPhase::Began}});
    ASSERT_EQ(next.size(), 1u);  // a new press is the game's again
    EXPECT_EQ(next[0].phase, TouchPhase::Began);
}

TEST_F(AdOverlayInputTest, TheBackKeyPressesTheControlOfTheAdOnScreenOnly) {
    frame({}, true);
    EXPECT_TRUE(back_left_);  // no ad: the game's
    show_interstitial();
    frame({}, true);
    EXPECT_FALSE(back_left_);
    advance(1.0 / 60.0);
    EXPECT_EQ(closed_, 1);
}

TEST_F(AdOverlayInputTest, TheRewardedVideosControlSkipsItUntilTheCountdownEndsThenFinishesIt) {
    AdMobRewardedVideo& video = nets_.admob().rewarded_video();
    int rewarded = 0, closed = 0;
    video.on_ad_rewarded().subscribe([&](const AdMobReward&) { ++rewarded; });
    video.on_ad_closed().subscribe([&] { ++closed; });
    for (const bool watch : {false, true}) {
        video.load_ad({}, std::string("ca-rewarded"));
        advance(1.0);
        video.show();
        if (watch) advance(kSimulatedVideoSeconds);
        const glm::vec2 at = control_centre();
        frame({{0, at, TouchPhase::Began}});
        frame({{0, at, TouchPhase::Ended}});
        advance(1.0 / 60.0);
    }
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(rewarded, 1);  // only the one watched to the end
}

TEST_F(AdOverlayInputTest, ABannerTakesATapOnItAsAClickAndLeavesTheRestToTheGame) {
    nets_.audience_network().initialize();
    auto banner = nets_.audience_network().create_ad_view(std::string("fb-banner"), kAudienceNetworkBannerHeight);
    int clicks = 0;
    banner->on_clicked().subscribe([&] { ++clicks; });
    banner->load_ad();
    banner->show(AudienceNetworkAdPosition::Bottom);
    advance(1.0);
    EXPECT_TRUE(frame({{0, {640, 20}, TouchPhase::Began}}).empty());
    EXPECT_FALSE(taken_);
    EXPECT_TRUE(frame({{0, {650, 25}, TouchPhase::Ended}}).empty());
    EXPECT_EQ(frame({{1, {640, 400}, TouchPhase::Began}}).size(), 1u);
    EXPECT_EQ(frame({{1, {640, 20}, TouchPhase::Ended}}).size(), 1u);  // the game's finger stays the game's
    advance(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace av
