// The audience-network controller on a simulated Audience Network: copying
// the placements (also when they arrive late), the labels, showing only an
// ad that has loaded, closes and their reloads, the reward, the banner's
// positions and rotation, its end, and the test panel.

#include <string>
#include <string_view>

#include "game/ads/AdsManager.h"
#include "game/ads/FacebookAdsManager.h"
#include "game/ads/adInitialize.h"
#include "game/ads/ads.h"
#include "tests/game/ads/ad_fixture.h"

namespace ad_test {
namespace {

// Takes the place of the real scene loader: requests are recorded instead of carried out, and the
// current scene is whatever the test writes into the fields. The reward depends on the build
// index, so tests steer payment through index.
class RecordingScenes : public av::SceneRequests {
public:
    void load(std::string_view scene_name) override { loads.emplace_back(scene_name); }
    // The "#" keeps a load by index apart from one by name: index 3 is recorded as "#3", a scene
    // called 3 as "3".
    void load(int build_index) override { loads.push_back("#" + std::to_string(build_index)); }
    const std::string& current_name() const override { return name; }
    int current_index() const override { return index; }

    std::string name = "AdViewScene";
    // An index that pays no reward; tests that expect coins set 3 themselves.
    int index = 13;
    Names loads;
};

// Creates no controller of its own, because tests differ in whether the placements, the screen
// size or the labels are set before the controller starts.
class FacebookAdsTest : public AdWorldTest {
protected:
    // The world works through this pointer, so a later write to scenes.index changes the current
    // build index without another call.
    FacebookAdsTest() { world.set_scenes(&scenes); }

    // The ids are static fields of adInitialize, not values passed to the controller, which copies
    // them some time after its first frame. A test may therefore set them before or after creating
    // it.
    static void set_placements() {
        adInitialize::FacebookBannerId = "fb-banner";
        adInitialize::FacebookInterstitialId = "fb-interstitial";
        adInitialize::FacebookRewardedVideo = "fb-rewarded";
    }

    // Builds a controller without running a frame. The labels are attached right after the
    // component is added, in time for the first step; without them the three references stay
    // empty.
    FacebookAdsManager& make_controller(bool with_labels = true) {
        av::SceneObject& o = world.create_object("FacebookAdsManager");
        FacebookAdsManager& c = o.add_component<FacebookAdsManager>();
        if (with_labels) {
            c.statusLabelBanner.reset(&world.create_object("BannerStatus").add_component<av::Label>());
            c.statusLabelInterstitial.reset(&world.create_object("InterstitialStatus").add_component<av::Label>());
            c.statusLabelRewarded.reset(&world.create_object("RewardedStatus").add_component<av::Label>());
        }
        controller = &c;
        return c;
    }

    // Placements copied and the three ads loaded.
    FacebookAdsManager& loaded_controller(bool with_labels = true) {
        set_placements();
        FacebookAdsManager& c = make_controller(with_labels);
        // Copying takes about half a second and the default loads about as long again, so 1.1 s
        // covers both. Calls and log are then emptied so that tests see their own effects alone.
        run_for(1.1);
        ads->take_calls();
        forget_log();
        return c;
    }

    // An empty reference gives a readable placeholder, so a mismatch prints as text instead of
    // dereferencing nothing.
    std::string label(const av::Ref<av::Label>& l) const { return l ? l->text : "(none)"; }

    // The log without the controller's per-frame placement lines.
    Names events() const {
        Names out;
        for (const std::string& line : log_lines()) {
            // These lines are written once a frame, so their number depends on how long a test has
            // run. Without them the event lines can be compared exactly.
            if (!line.starts_with("FacebookBannerId_: ") && !line.starts_with("FBInterstitialID_: ") &&
                !line.starts_with("FBRewardedID_: ")) {
                out.push_back(line);
            }
        }
        return out;
    }

    RecordingScenes scenes;
    FacebookAdsManager* controller = nullptr;
};

TEST_F(FacebookAdsTest, HalfASecondAfterTheFirstFrameThePlacementsAreCopiedAndTheAdsLoad) {
    set_placements();
    FacebookAdsManager& c = make_controller();
    // The SDK is initialised while the component is being added, before any frame has run.
    EXPECT_EQ(ads->take_calls(), Names{"audience.initialize"});
    step();
    EXPECT_EQ(FacebookAdsManager::_instance.get(), &c);
    // The two checks close in on the half-second delay: after 0.45 s nothing has been copied,
    // after 0.55 s everything has.
    run_for(0.45);
    EXPECT_EQ(c.FBBannerID, std::nullopt);
    run_for(0.1);
    EXPECT_EQ(c.FBBannerID, "fb-banner");
    EXPECT_EQ(c.FBInterstitialID, "fb-interstitial");
    EXPECT_EQ(c.FBRewardedID, "fb-rewarded");
    // The banner is told to show right after its load begins, without waiting for the result. The
    // two full-screen ads are only created and loaded.
    EXPECT_EQ(ads->take_calls(),
              (Names{"audience.banner.create", "audience.banner.load", "audience.banner.show",
                     "audience.interstitial.create", "audience.interstitial.load", "audience.rewarded.create",
                     "audience.rewarded.load"}));
    EXPECT_EQ(ads->find("audience.banner")->position, "bottom");
    EXPECT_EQ(label(c.statusLabelBanner), "Loading Banner...");
    EXPECT_EQ(label(c.statusLabelInterstitial), "Loading interstitial ad...");
    EXPECT_EQ(label(c.statusLabelRewarded), "Loading rewardedVideo ad...");

    run_for(0.5);
    EXPECT_EQ(label(c.statusLabelBanner), "Banner loaded and is valid.");
    EXPECT_EQ(label(c.statusLabelInterstitial), "Ad loaded and is valid. Click show to present!");
    EXPECT_EQ(label(c.statusLabelRewarded), "Ad loaded and is valid. Click show to present!");
    // A loaded banner reports through its label alone, so just the two full-screen ads appear in
    // the log.
    EXPECT_EQ(events(), (Names{"Interstitial ad loaded.", "RewardedVideo ad loaded."}));
    EXPECT_TRUE(c.isLoaded);
    EXPECT_EQ(ads->visible(), Names{"audience.banner"});
    // The impression comes later than the load and overwrites the banner's loaded text.
    run_for(1.0);
    EXPECT_EQ(label(c.statusLabelBanner), "Banner logged impression.");
}

TEST_F(FacebookAdsTest, PlacementsThatArriveLateStillReachTheAds) {
    FacebookAdsManager& c = make_controller();
    // After half a second the ads are requested even without placements, and the SDK refuses them.
    // The controller has to recover from that.
    run_for(1.2);
    EXPECT_EQ(c.FBBannerID, std::nullopt);
    EXPECT_EQ(label(c.statusLabelBanner), "Banner failed to load with error: Invalid placement id");
    EXPECT_EQ(label(c.statusLabelInterstitial), "Interstitial ad failed to load. Check console for details.");
    EXPECT_EQ(label(c.statusLabelRewarded), "RewardedVideo ad failed to load. Check console for details.");
    // The banner's failure is missing here on purpose: it goes to the label and not to the log.
    EXPECT_EQ(events(), (Names{"Interstitial ad failed to load with error: Invalid placement id",
                               "RewardedVideo ad failed to load with error: Invalid placement id"}));

    // While the placements stay unset, nothing loads again.
    ads->take_calls();
    run_for(2.0);
    EXPECT_EQ(ads->take_calls(), Names{});

    set_placements();
    // The controller keeps looking for the ids after the failed attempt, and half a second is
    // enough for it to notice them.
    run_for(0.5);
    EXPECT_EQ(c.FBRewardedID, "fb-rewarded");
    EXPECT_EQ(*ads->find("audience.interstitial")->unit, "fb-interstitial");
    // The copy has restarted the loads; this covers the time they need.
    run_for(0.6);
    EXPECT_TRUE(c.isLoaded);
    EXPECT_EQ(label(c.statusLabelBanner), "Banner loaded and is valid.");

    // Set, they are not copied again.
    ads->take_calls();
    // Two further seconds without a call show that the copying stops once the ids are there.
    // Otherwise the ads would be rebuilt again and again.
    run_for(2.0);
    EXPECT_EQ(ads->take_calls(), Names{});
}

TEST_F(FacebookAdsTest, AnAdTheSdkCallsInvalidSaysSoOnItsLabel) {
    av::AdFill invalid;
    // Validity is separate from fill: the load still succeeds, and just the wording on the label
    // follows the SDK's answer.
    invalid.valid = false;
    ads->configure("all", invalid);
    FacebookAdsManager& c = loaded_controller();
    EXPECT_EQ(label(c.statusLabelBanner), "Banner loaded and is invalid.");
    EXPECT_EQ(label(c.statusLabelInterstitial), "Ad loaded and is invalid. Click show to present!");
}

TEST_F(FacebookAdsTest, AFullScreenAdIsShownOnlyWhenItHasLoadedItself) {
    av::AdFill no_fill;
    no_fill.fill = false;
    ads->configure("audience.interstitial", no_fill);
    FacebookAdsManager& c = loaded_controller();
    ASSERT_TRUE(c.isLoaded);  // set by the rewarded video

    // isLoaded is one flag for both full-screen ads, and here it is true thanks to the rewarded
    // video. The interstitial must also check its own state, or it would try to show an ad that
    // never arrived.
    c.ShowFacebookInterstitial();
    EXPECT_EQ(ads->visible(), Names{"audience.banner"});
    EXPECT_EQ(label(c.statusLabelInterstitial), "Loading interstitial ad...");  // the new load's text follows
    // On this path the replacement is created before the old ad is destroyed; after a close the
    // order is destroy, create, load.
    EXPECT_EQ(ads->take_calls(), (Names{"audience.interstitial.create", "audience.interstitial.destroy",
                                        "audience.interstitial.load"}));
    // The refused show leaves the shared flag alone, so the rewarded video that set it can still
    // be shown below.
    EXPECT_TRUE(c.isLoaded);

    c.ShowFacebookRewardedVideo();
    EXPECT_EQ(ads->visible(), (Names{"audience.banner", "audience.rewarded"}));
    // A successful show uses up the flag for both kinds of ad, until another load sets it again.
    EXPECT_FALSE(c.isLoaded);
    EXPECT_EQ(label(c.statusLabelRewarded), "");
    ads->take_calls();

    // A show without a loaded ad loads again, and does not show it when that load finishes.
    ads->configure("audience.interstitial", av::AdFill{});
    ASSERT_TRUE(ads->end_shown("audience.rewarded", av::AdEnding::Close));
    run_for(0.6);
    c.ShowFacebookRewardedVideo();
    // The rewarded video has just used up the flag, so this call starts a load instead of a show.
    // After 0.6 s that load has had time to finish, and the interstitial still must not appear by
    // itself.
    c.ShowFacebookInterstitial();
    EXPECT_EQ(ads->visible(), (Names{"audience.banner", "audience.rewarded"}));
    run_for(0.6);
    EXPECT_EQ(ads->visible(), (Names{"audience.banner", "audience.rewarded"}));
}

TEST_F(FacebookAdsTest, HowAFullScreenAdEndsDecidesTheLogTheReloadAndTheReward) {
    struct Case {
        const char* what;
        const char* name;
        av::AdEnding ending;
        // Changes which validation line is logged and nothing else: the row without validation
        // still expects the reload and the coins.
        bool server_validates;
        Names lines;
        // Also the expected didClose and, for the rewarded video, whether 50 coins are paid.
        // Leaving the ad without closing it gives none of the three.
        bool reloads;
    };
    const Case cases[] = {
        {"interstitial closed", "audience.interstitial", av::AdEnding::Close, true,
         {"Interstitial ad did close."}, true},
        {"interstitial left", "audience.interstitial", av::AdEnding::Leave, true,
         {"Interstitial activity destroyed without being closed first.", "Game should resume."}, false},
        {"rewarded watched", "audience.rewarded", av::AdEnding::Finish, true,
         {"Rewarded video ad validated by server", "Rewarded video ad did close."}, true},
        {"rewarded watched, not validated", "audience.rewarded", av::AdEnding::Finish, false,
         {"Rewarded video ad not validated, or no response from server", "Rewarded video ad did close."}, true},
        {"rewarded left", "audience.rewarded", av::AdEnding::Leave, true,
         {"Rewarded video activity destroyed without being closed first.",
          "Game should resume. User should not get a reward."},
         false},
    };
    scenes.index = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        av::AdFill fill;
        fill.server_validates = c.server_validates;
        ads->configure(c.name, fill);
        world.prefs().set_int("BRISKWAY_COINS", 0);
        // Clears the static state left by the previous controller, the placements among it;
        // loaded_controller() then sets them again for a fresh start.
        av::reset_shared_state();
        FacebookAdsManager& fb = loaded_controller();
        const bool interstitial = std::string_view(c.name) == "audience.interstitial";
        if (interstitial) {
            fb.ShowFacebookInterstitial();
        } else {
            fb.ShowFacebookRewardedVideo();
        }
        ASSERT_EQ(ads->visible(), (Names{"audience.banner", c.name}));
        // Long enough for the impression, which is checked and then dropped so that c.lines need
        // only hold what the ending causes.
        run_for(1.0);
        EXPECT_EQ(events(), Names{interstitial ? "Interstitial ad logged impression."
                                               : "RewardedVideo ad logged impression."});
        forget_log();
        ads->take_calls();

        ASSERT_TRUE(ads->end_shown(c.name, c.ending));
        step();
        EXPECT_EQ(events(), c.lines);
        EXPECT_EQ(fb.didClose, c.reloads);
        const std::string n = c.name;
        const Names reload = {n + ".destroy", n + ".create", n + ".load"};
        EXPECT_EQ(ads->take_calls(), c.reloads ? reload : Names{});
        EXPECT_EQ(world.prefs().get_int("BRISKWAY_COINS"), !interstitial && c.reloads ? 50 : 0);
        // The old controller has to go, together with its ads, before the next pass creates one;
        // otherwise its banner would be visible twice over.
        world.remove(fb.object());
        step();
    }
}

TEST_F(FacebookAdsTest, AClosedRewardedVideoPaysFiftyOnlyInBuildIndexThree) {
    struct Case {
        int index;
        std::optional<int> coins_before;
        int coins_after;
    };
    // A missing balance counts as 0, so index 3 gives 0 + 50 = 50 and 120 + 50 = 170. In the other
    // scenes a balance of 120 is unchanged and a missing one reads as 0.
    const Case cases[] = {{3, std::nullopt, 50}, {3, 120, 170}, {4, 120, 120}, {2, std::nullopt, 0}};
    FacebookAdsManager& c = loaded_controller();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        scenes.index = k.index;
        world.prefs().delete_all();
        if (k.coins_before) world.prefs().set_int("BRISKWAY_COINS", *k.coins_before);
        // Sets the shared flag by hand, so that the show depends on the rewarded video itself
        // being ready and not on which ad last used the flag.
        c.isLoaded = true;
        c.ShowFacebookRewardedVideo();
        ASSERT_TRUE(ads->end_shown("audience.rewarded", av::AdEnding::Close));  // closed early still pays
        step();
        EXPECT_EQ(world.prefs().get_int("BRISKWAY_COINS"), k.coins_after);
        // The close started a reload; the next pass needs it finished.
        run_for(0.6);
    }
}

TEST_F(FacebookAdsTest, ChangePositionCyclesTheBannerFromBottomBackToBottom) {
    FacebookAdsManager& c = loaded_controller();
    // The banner starts at the bottom, so three changes make a full circle. The custom place is
    // reported as coordinates rather than by name.
    const std::pair<const char*, av::AudienceNetworkAdPosition> expected[] = {
        {"0,100", av::AudienceNetworkAdPosition::Custom},
        {"top", av::AudienceNetworkAdPosition::Top},
        {"bottom", av::AudienceNetworkAdPosition::Bottom},
    };
    for (const auto& [position, value] : expected) {
        c.ChangePosition();
        EXPECT_EQ(ads->find("audience.banner")->position, position);
        EXPECT_EQ(c.currentAdViewPosition, value);
    }
    ads->take_calls();
    // A value the controller has no placement for is ignored: the stored position stays Bottom and
    // the SDK hears nothing.
    c.SetAdViewPosition(static_cast<av::AudienceNetworkAdPosition>(7));
    EXPECT_EQ(c.currentAdViewPosition, av::AudienceNetworkAdPosition::Bottom);
    EXPECT_EQ(ads->take_calls(), Names{});
}

TEST_F(FacebookAdsTest, RotatingPlacesTheBannerAgainOncePerOrientationChange) {
    // Set before the controller exists, so that it starts out in landscape and the first turn to
    // portrait counts as a change.
    world.screen() = {1280, 720};
    FacebookAdsManager& c = loaded_controller();
    EXPECT_EQ(c.currentScreenOrientation, av::ScreenOrientation::Landscape);
    c.ChangePosition();
    c.ChangePosition();  // top
    ads->take_calls();

    c.on_rect_resized();  // a resize without a rotation
    EXPECT_EQ(ads->take_calls(), Names{});
    world.screen() = {720, 1280};
    // Two resizes at the same portrait size give a single show, because the first one already
    // stores the new orientation. The position chosen earlier, top, must be kept.
    c.on_rect_resized();
    c.on_rect_resized();
    EXPECT_EQ(ads->take_calls(), Names{"audience.banner.show"});
    EXPECT_EQ(ads->find("audience.banner")->position, "top");
    EXPECT_EQ(c.currentScreenOrientation, av::ScreenOrientation::Portrait);
    world.screen() = {1280, 720};
    c.on_rect_resized();
    EXPECT_EQ(ads->take_calls(), Names{"audience.banner.show"});
}

TEST_F(FacebookAdsTest, WithoutLabelsLoadsShowsAndRewardsBehaveTheSame) {
    scenes.index = 3;
    FacebookAdsManager& c = loaded_controller(false);
    EXPECT_TRUE(c.isLoaded);
    c.ShowFacebookRewardedVideo();
    ASSERT_TRUE(ads->end_shown("audience.rewarded", av::AdEnding::Finish));
    step();
    EXPECT_EQ(world.prefs().get_int("BRISKWAY_COINS"), 50);
    c.ShowFacebookInterstitial();  // isLoaded was cleared by the show: loads again
    c.ChangePosition();
    EXPECT_EQ(ads->find("audience.banner")->position, "0,100");
    // No impression line appears, since the video ends without a frame having passed since its
    // show. The interstitial's new load has had no time to report either.
    EXPECT_EQ(events(), (Names{"Rewarded video ad validated by server", "Rewarded video ad did close."}));
}

TEST_F(FacebookAdsTest, EveryFrameLogsThePlacementsAndTheEndDisposesTheAdsInOrder) {
    FacebookAdsManager& c = loaded_controller();
    step();
    // Exactly one frame has run since the log was emptied, so each placement line appears once.
    EXPECT_EQ(log_lines(), (Names{"FacebookBannerId_: fb-banner", "FBInterstitialID_: fb-interstitial",
                                  "FBRewardedID_: fb-rewarded"}));
    forget_log();
    world.remove(c.object());
    step();
    // The order is part of the check: banner, interstitial, rewarded video, with the log lines
    // following the same sequence.
    EXPECT_EQ(ads->take_calls(),
              (Names{"audience.banner.destroy", "audience.interstitial.destroy", "audience.rewarded.destroy"}));
    EXPECT_EQ(events(), (Names{"AdViewTest was destroyed!", "InterstitialAdTest was destroyed!",
                               "rewardedVideoAdTest was destroyed!"}));
    EXPECT_EQ(ads->visible(), Names{});

    // Before it had any ads, the lines are written all the same.
    FacebookAdsManager& early = make_controller();
    // One frame is far short of the half-second delay, so this controller is removed before it has
    // created an ad.
    step();
    forget_log();
    world.remove(early.object());
    step();
    EXPECT_EQ(events(), (Names{"AdViewTest was destroyed!", "InterstitialAdTest was destroyed!",
                               "rewardedVideoAdTest was destroyed!"}));
}

TEST_F(FacebookAdsTest, NextSceneLoadsTheAdScene) {
    make_controller().NextScene();
    EXPECT_EQ(scenes.loads, Names{"AdViewScene"});
}

TEST_F(FacebookAdsTest, TheTestPanelForwardsToTheControllerAndTheFacade) {
    struct Case {
        // The leading :: is needed because inside the fixture the plain name ads means the
        // simulated network, which hides the panel class of that name.
        void (::ads::*button)();
        const char* name;
        Names calls;
    };
    // The order of the rows matters. The interstitial's show clears isLoaded, so the rewarded
    // button after it can only start a new load; swapping the two rows would swap their expected
    // calls.
    const Case cases[] = {
        {&::ads::ShowFacebookBanner, "ShowFacebookBanner", {"audience.banner.show"}},
        {&::ads::ShowinterstitialFacebook, "ShowinterstitialFacebook", {"audience.interstitial.show"}},
        {&::ads::ShowRewardedFacebook, "ShowRewardedFacebook",
         {"audience.rewarded.create", "audience.rewarded.destroy", "audience.rewarded.load"}},  // isLoaded used up
        {&::ads::ShowadmobBanner, "ShowadmobBanner", {"admob.banner.show"}},
        {&::ads::ShowadmobadaptiveBanner, "ShowadmobadaptiveBanner", {"admob.adaptive_banner.show"}},
        {&::ads::ShowAdmobBigBanner, "ShowAdmobBigBanner", {"admob.medium_rectangle.show"}},
        {&::ads::Showinterstitial, "Showinterstitial", {"admob.interstitial.show"}},
        {&::ads::ShowAdmobRewarded, "ShowAdmobRewarded", {"admob.rewarded.show"}},
    };
    ::ads& panel = world.create_object("ads").add_component<::ads>();
    // The buttons must tolerate a missing controller and a missing facade, as the panel can exist
    // before either.
    for (const Case& c : cases) (panel.*c.button)();  // neither controller nor facade yet: nothing
    EXPECT_EQ(ads->take_calls(), Names{});

    AdsManager& facade = world.create_object("Ads").add_component<AdsManager>();
    facade.initAdmobBanner("b");
    facade.initBigAdmobBanner("m");
    facade.initAdmobAdaptiveBanner("a");
    facade.initAdmobInterstitial("i");
    facade.RequestRewardBasedVideo("r");
    // Its 1.1 s of frames also let the facade's AdMob loads finish, and its take_calls() drops the
    // calls of both start-ups.
    loaded_controller();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (panel.*c.button)();
        EXPECT_EQ(ads->take_calls(), c.calls);
    }
}

}  // namespace
}  // namespace ad_test
