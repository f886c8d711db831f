// The ad facade on simulated networks: the single-instance rule, the banners,
// the interstitial cycle and its pending wish, the rewarded-video cycle, the
// video network, and SDK events arriving from other threads.

#include <thread>

#include "app/services.h"
#include "game/ads/AdsManager.h"
#include "tests/game/ads/ad_fixture.h"

namespace ad_test {
namespace {

class AdsManagerTest : public AdWorldTest {
protected:
    // The frame lets the facade start, but no unit is handed over yet. Tests that need working ads
    // call hand_over() and then run some time for the loads to finish.
    AdsManagerTest() {
        facade = &world.create_object("Ads").add_component<AdsManager>();
        step();
    }

    // What the ad start-up component hands over.
    void hand_over() {
        // The order is that of the real hand-over, with the video network before the rewarded
        // request. Each call starts its load at once, so a test that wants other delays or fills
        // calls configure() first.
        facade->initAdmobBanner("banner-unit");
        facade->initBigAdmobBanner("big-unit");
        facade->initAdmobAdaptiveBanner("adaptive-unit");
        facade->initAdmobInterstitial("interstitial-unit");
        facade->InitVidnetadd("game-id");
        facade->RequestRewardBasedVideo("rewarded-unit");
    }

    // The settings start from a fresh AdFill, so a call without fill turns filling back on. The
    // rewarded-video test relies on this to go from "No fill" to a successful load.
    void configure(const char* name, double delay, bool fill = true) {
        av::AdFill f;
        f.delay_seconds = delay;
        f.fill = fill;
        ads->configure(name, f);
    }

    AdsManager* facade = nullptr;
};

// Buttons can be pressed before the configuration has arrived, so the operations must cope with
// having no units. The second that follows gives a delayed reaction time to show up as a call or a
// log line.
TEST_F(AdsManagerTest, BeforeTheHandOverTheFacadeCallsNoSdk) {
    void (AdsManager::*const operations[])() = {
        &AdsManager::showBanner,        &AdsManager::hideBanner,           &AdsManager::showBigBanner,
        &AdsManager::hideBigBanner,     &AdsManager::showAdaptiveBanner,   &AdsManager::hideAdaptiveBanner,
        &AdsManager::ShowInterstitail,  &AdsManager::HideAdmobInterstitial, &AdsManager::ShowAdmobHeyzap,
        &AdsManager::requestInterstitial, &AdsManager::ShowRewardBasedVideo, &AdsManager::ShowVidnetADS,
        &AdsManager::showVidnetAdmob,   &AdsManager::showRewardedVidnet,
    };
    for (auto op : operations) (facade->*op)();
    run_for(1.0);
    EXPECT_EQ(ads->take_calls(), Names{});
    EXPECT_FALSE(facade->showAdmobInsterstitial);
    EXPECT_EQ(log_lines(), Names{});
}

TEST_F(AdsManagerTest, EachBannerIsCreatedLoadedAndHiddenThenShowAndHideOnlyToggleIt) {
    struct Case {
        const char* name;
        void (AdsManager::*show)();
        void (AdsManager::*hide)();
        const char* position;
    };
    const Case cases[] = {
        {"admob.banner", &AdsManager::showBanner, &AdsManager::hideBanner, "top"},
        {"admob.medium_rectangle", &AdsManager::showBigBanner, &AdsManager::hideBigBanner, "bottom-left"},
        {"admob.adaptive_banner", &AdsManager::showAdaptiveBanner, &AdsManager::hideAdaptiveBanner, "top"},
    };
    hand_over();
    run_for(1.0);
    // The loads have finished by now, so this shows that a loaded banner stays hidden until it is
    // asked for.
    EXPECT_EQ(ads->visible(), Names{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->take_calls();
        (facade->*c.show)();
        (facade->*c.show)();
        // The list must hold exactly this name, so showing twice does not list the banner twice
        // and the two other banners remain hidden.
        EXPECT_EQ(ads->visible(), Names{c.name});
        EXPECT_EQ(ads->find(c.name)->position, c.position);
        (facade->*c.hide)();
        EXPECT_EQ(ads->visible(), Names{});
        (facade->*c.hide)();  // hide before show, hide twice: still hidden, no error
        // Repeated calls are passed on to the SDK and not filtered by the facade, and none of them
        // creates or loads the banner again.
        EXPECT_EQ(ads->take_calls(), (Names{std::string(c.name) + ".show", std::string(c.name) + ".show",
                                            std::string(c.name) + ".hide", std::string(c.name) + ".hide"}));
    }
}

// The fixture cannot be used here, because its constructor creates the facade before a test can
// set the screen.
TEST(AdsManagerSizeTest, TheAdaptiveSizeIsFixedByTheScreenWhenTheFacadeIsCreated) {
    av::reset_shared_state();
    av::app::StandaloneWorld world;
    world.screen() = {720, 1280};
    AdsManager& facade = world.create_object("Ads").add_component<AdsManager>();
    // Turning the screen after creation must change nothing: the size stays that of a 720 wide
    // portrait screen, not of a 1280 wide landscape one.
    world.screen() = {1280, 720};
    EXPECT_EQ(facade.adaptiveSize, av::AdMobSize::anchored_adaptive(720, av::ScreenOrientation::Portrait));
}

// The wish to show is a flag in the facade, and the banner calls made while pausing and resuming
// must leave it alone.
TEST_F(AdsManagerTest, AnInterstitialAskedForBeforeItsLoadShowsWhenTheLoadFinishesEvenAfterResuming) {
    configure("admob.interstitial", 2.0);
    hand_over();
    run_for(0.5);
    ads->take_calls();

    // Paused, then resumed before the load finished.
    facade->showBigBanner();
    facade->showAdaptiveBanner();
    facade->hideBanner();
    facade->ShowInterstitail();
    EXPECT_TRUE(facade->showAdmobInsterstitial);
    // The interstitial is not loaded yet, so asking for it gives a new load instead of a show. The
    // banner's hide is passed on although the banner was not visible.
    EXPECT_EQ(ads->take_calls(), (Names{"admob.medium_rectangle.show", "admob.adaptive_banner.show",
                                       "admob.banner.hide", "admob.interstitial.load"}));
    facade->showBanner();
    facade->hideBigBanner();
    facade->hideAdaptiveBanner();

    // The second load takes its full 2 seconds from the request. After 1.9 seconds, which is 2.4
    // after the hand-over, nothing is shown yet, so the first load does not fulfil the wish; 0.2
    // seconds later the new load has finished and does.
    run_for(1.9);
    EXPECT_EQ(ads->visible(), Names{"admob.banner"});
    run_for(0.2);
    EXPECT_EQ(ads->visible(), (Names{"admob.banner", "admob.interstitial"}));
    // Showing uses up the wish, so a later load does not bring up another interstitial by itself.
    EXPECT_FALSE(facade->showAdmobInsterstitial);
}

TEST_F(AdsManagerTest, ACancelledWishOrAHeyzapRequestLoadsWithoutShowingWhenTheLoadFinishes) {
    configure("admob.interstitial", 1.0);
    hand_over();
    run_for(0.5);
    ads->take_calls();

    // The first call loads and raises the wish, the second clears the wish without calling the
    // SDK, and the third loads without raising it. That makes two loads and no wish.
    facade->ShowInterstitail();
    facade->HideAdmobInterstitial();
    facade->ShowAdmobHeyzap();
    EXPECT_FALSE(facade->showAdmobInsterstitial);
    EXPECT_EQ(ads->take_calls(), (Names{"admob.interstitial.load", "admob.interstitial.load"}));
    // This is longer than the 1 second delay, so the load is certain to have finished and staying
    // hidden is a result, not a matter of time.
    run_for(1.5);
    EXPECT_TRUE(ads->find("admob.interstitial")->loaded);
    EXPECT_EQ(ads->visible(), Names{});

    facade->ShowAdmobHeyzap();  // loaded now: shown at once
    EXPECT_EQ(ads->visible(), Names{"admob.interstitial"});
}

TEST_F(AdsManagerTest, ClosingTheInterstitialLogsAndLoadsTheNextAtOnce) {
    hand_over();
    run_for(0.5);
    facade->ShowInterstitail();
    ASSERT_EQ(ads->visible(), Names{"admob.interstitial"});
    ads->take_calls();

    // Ending the ad raises the SDK's event, and the facade handles it in the step that follows.
    // The log and the new load are therefore checked after that step.
    ASSERT_TRUE(ads->end_shown("admob.interstitial", av::AdEnding::Close));
    step();
    EXPECT_EQ(count_log("interstitial closed."), 1);
    EXPECT_EQ(ads->take_calls(), Names{"admob.interstitial.load"});
    // The load begun by the closing makes the next request show at once, with no wish pending.
    run_for(0.5);
    facade->ShowInterstitail();
    EXPECT_EQ(ads->visible(), Names{"admob.interstitial"});
}

TEST_F(AdsManagerTest, SixRewardedVideosInARowEachGiveOneLinePerEventOneRewardAndOnePreload) {
    // The reward is reported before the closing, and the loaded line comes last because it belongs
    // to the preload that the closing started.
    const Names per_video = {
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoRewarded event received for 10 coins",
        "HandleRewardBasedVideoClosed event received",
        "HandleRewardBasedVideoLoaded event received.",
    };
    hand_over();
    run_for(0.5);
    for (int video = 1; video <= 6; ++video) {
        SCOPED_TRACE(video);
        ads->take_calls();
        forget_log();
        // From the second video on, GetReward already holds "true", so its value no longer proves
        // anything. The number of writes to the backing file shows that each reward is stored, and
        // stored once.
        const int saves_before = saves;

        facade->ShowRewardBasedVideo();
        // This frame lets the opened and started events be handled before the video ends.
        step();
        ASSERT_TRUE(ads->end_shown("admob.rewarded", av::AdEnding::Finish));
        step();
        run_for(0.5);  // the preload

        EXPECT_EQ(log_lines(), per_video);
        EXPECT_EQ(saves - saves_before, 1);
        EXPECT_EQ(world.prefs().get_string("GetReward"), "true");
        // One show and one load per video: a second load would mean that the preload was requested
        // twice.
        EXPECT_EQ(ads->take_calls(), (Names{"admob.rewarded.show", "admob.rewarded.load"}));
    }
}

TEST_F(AdsManagerTest, ARewardedVideoNotReadyIsRequestedAgainAndNotShownWhenItLoads) {
    // The network is set to refuse before the hand-over, so the first request already fails.
    configure("admob.rewarded", 1.0, false);
    hand_over();
    run_for(1.0);
    EXPECT_EQ(count_log("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1);

    configure("admob.rewarded", 1.0);
    ads->take_calls();
    facade->ShowRewardBasedVideo();
    // With no video ready, the call turns into a load. Unlike the interstitial, no wish is kept,
    // so the finished load stays hidden until the next call.
    EXPECT_EQ(ads->take_calls(), Names{"admob.rewarded.load"});
    EXPECT_EQ(log_lines().back(), "Reward based video ad is not ready yet.");
    run_for(1.5);
    EXPECT_TRUE(ads->find("admob.rewarded")->loaded);
    EXPECT_EQ(ads->visible(), Names{});

    // Closed without watching to the end: no reward, but the next one is preloaded.
    facade->ShowRewardBasedVideo();
    ASSERT_TRUE(ads->end_shown("admob.rewarded", av::AdEnding::Close));
    step();
    EXPECT_FALSE(world.prefs().has_key("GetReward"));
    EXPECT_EQ(ads->take_calls(), (Names{"admob.rewarded.show", "admob.rewarded.load"}));
}

TEST_F(AdsManagerTest, SdkEventsFromAnotherThreadAreHandledOnTheNextFrameAndNotAfterTheFacadeIsGone) {
    hand_over();
    run_for(0.5);
    ads->take_calls();
    forget_log();

    // The event is raised directly, with no video on screen. Joining the thread before the checks
    // makes the order certain: the event has been raised but no frame has run, so nothing may have
    // been handled yet.
    std::thread sdk([this] { ads->admob().rewarded_video().on_ad_closed().raise(); });
    sdk.join();
    EXPECT_EQ(log_lines(), Names{});
    EXPECT_EQ(ads->take_calls(), Names{});
    step();
    EXPECT_EQ(log_lines(), Names{"HandleRewardBasedVideoClosed event received"});
    EXPECT_EQ(ads->take_calls(), Names{"admob.rewarded.load"});

    world.remove(facade->object());
    step();
    forget_log();
    // The networks belong to the world and outlive the facade, so the event can still be raised.
    // The step gives a queued handler its chance to run, and none may.
    std::thread late([this] { ads->admob().rewarded_video().on_ad_closed().raise(); });
    late.join();
    step();
    EXPECT_EQ(log_lines(), Names{});
}

TEST_F(AdsManagerTest, ARewardedViewOfTheVideoNetworkPaysOnlyWhenFinished) {
    struct Case {
        const char* what;
        av::AdEnding ending;
        Names lines;
        // The balance expected after the view, starting from 100: a finished view adds 250 and
        // gives 350, the other endings leave it at 100.
        int coins;
    };
    const Case cases[] = {
        {"finished", av::AdEnding::Finish, {"Finished", "Watched full Video . Result was :: Finished"}, 350},
        {"skipped", av::AdEnding::Skip, {"Skipped", "No award given. Result was :: Skipped"}, 100},
        {"failed", av::AdEnding::Fail, {"Failed", "No award given. Result was :: Failed"}, 100},
    };
    hand_over();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The balance is set again for each case, because the finished view before it has already
        // paid out.
        world.prefs().set_int("Coins", 100);
        // The half second gives the network time to have a video ready, the first after the
        // hand-over and later ones after the previous view.
        run_for(0.5);
        forget_log();
        facade->ShowRewardedVidnetADS();
        ASSERT_EQ(ads->visible(), Names{"video"});
        ASSERT_TRUE(ads->end_shown("video", c.ending));
        step();
        EXPECT_EQ(log_lines(), c.lines);
        EXPECT_EQ(world.prefs().get_int("Coins"), c.coins);
    }

    // Absent, the balance counts as 0.
    world.prefs().delete_all();
    run_for(0.5);
    facade->ShowRewardedVidnetADS();
    ASSERT_TRUE(ads->end_shown("video", av::AdEnding::Finish));
    step();
    // With the key deleted the sum starts from 0, so the finished view gives 0 + 250.
    EXPECT_EQ(world.prefs().get_int("Coins"), 250);
}

TEST_F(AdsManagerTest, VideoNetworkNotReadyLogsOrFallsBackToTheInterstitialAndInitialisesOnce) {
    // Five seconds is far beyond the time this test runs, so the video network is not ready in any
    // of its checks.
    configure("video", 5.0);
    hand_over();
    // A second initialisation must not replace the first; the last check of the test still finds
    // "game-id" as the unit.
    facade->InitVidnetadd("another-game");
    run_for(0.5);
    ads->take_calls();
    forget_log();

    facade->ShowRewardedVidnetADS();
    facade->showRewardedVidnet();
    facade->ShowVidnetADS();
    // Three requests together give a single line, and none of them turns to another network by
    // itself.
    EXPECT_EQ(log_lines(), Names{"VidnetAD Failed to Fetch"});
    EXPECT_EQ(ads->take_calls(), Names{});

    // This entry point does fall back: the video is not ready, but the interstitial loaded during
    // the half second and is shown.
    facade->Levelcomplete();
    EXPECT_EQ(ads->visible(), Names{"admob.interstitial"});
    EXPECT_EQ(*ads->find("video")->unit, "game-id");
}

TEST_F(AdsManagerTest, EntryPointsOfOtherNetworksHaveNoEffect) {
    hand_over();
    run_for(0.5);
    ads->take_calls();
    forget_log();
    facade->InitAppLovin("key");
    facade->LoadApLovinRewardedVideo();
    facade->ShowApLovinRewardedVideo();
    facade->LoadAppLovin();
    facade->ShowAppLovin();
    facade->InitHeyzap("id");
    facade->heyzapShow();
    facade->showHeyzap();
    facade->showTestSuite();
    facade->levelfailed();
    facade->Levelquit();
    // A deferred effect would come out in this frame, so the checks wait for it.
    step();
    EXPECT_EQ(ads->take_calls(), Names{});
    EXPECT_EQ(ads->visible(), Names{});
    EXPECT_EQ(log_lines(), Names{});
}

TEST_F(AdsManagerTest, ALaterFacadeRemovesItselfAndTheAccessorFindsTheLiveOne) {
    world.create_object("Ads2").add_component<AdsManager>();
    // The later facade removes itself during this frame; the first one keeps its place as the
    // instance.
    step();
    EXPECT_EQ(AdsManager::Instance(world), facade);
    EXPECT_EQ(world.find("Ads2"), nullptr);

    // With the stored reference cleared, the accessor has to find the facade in the world.
    AdsManager::_instance.reset();
    EXPECT_EQ(AdsManager::Instance(world), facade);
    // The facade's object survives the clearing of the scene, so ads go on working across scene
    // changes.
    world.clear_scene();
    EXPECT_EQ(AdsManager::Instance(world), facade);
}

}  // namespace
}  // namespace ad_test
