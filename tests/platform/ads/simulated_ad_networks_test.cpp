// The simulated ad networks: their worker threads and clock, loads that fill
// or fail after a delay, what the player does to a shown ad, the main-loop
// hand-off of registered Audience Network ads, and the scenario verb.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/services.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/core/world.h"

namespace av::test {
namespace {

using Names = std::vector<std::string>;

// Work is ordered by due time, then by the order it was added: "a" and "b" are both due at 0.5 and
// run in that order, ahead of "c", although "c" was added before "b".
TEST(SimulatedAdNetworkTest, WorkRunsOnTheWorkerWhenDueInOrderAndTheAdvanceWaitsForIt) {
    SimulatedNetwork network;
    std::vector<std::string> ran;  // written by the worker only while advance_to waits
    std::thread::id worker;
    // The delay counts from the network's clock at the time of the call, which is 0 here, so this
    // is due at 0.5.
    network.after(0.5, [&] {
        ran.push_back("a");
        worker = std::this_thread::get_id();
    });
    network.after(1.0, [&] { ran.push_back("c"); });
    network.after(0.5, [&] {
        ran.push_back("b");
        network.after(0.0, [&] { ran.push_back("b2"); });  // due at once: runs in the same advance
    });

    network.advance_to(0.49);
    EXPECT_TRUE(ran.empty());
    network.advance_to(0.5);
    EXPECT_EQ(ran, (Names{"a", "b", "b2"}));
    EXPECT_NE(worker, std::this_thread::get_id());

    network.advance_to(0.2);  // the clock never goes back: "c" is still 0.5 s away
    network.advance_to(0.99);
    EXPECT_EQ(ran.size(), 3u);
    network.advance_to(1.0);
    EXPECT_EQ(ran.back(), "c");
}

// A network with a recorder of AdMob rewarded-video events.
class SimulatedAdsTest : public ::testing::Test {
protected:
    // poll takes the absolute time, so the steps are summed in now. advance(0.0) is useful too: it
    // raises what is already due without moving the clock.
    void advance(double seconds) {
        now += seconds;
        ads.poll(now);
    }

    // Call this once per test, since a second call would subscribe again and record each event
    // twice.
    void record_rewarded_events() {
        AdMobRewardedVideo& v = ads.admob().rewarded_video();
        v.on_ad_loaded().subscribe([this] { events.push_back("loaded"); });
        v.on_ad_failed_to_load().subscribe([this](const std::string& m) { events.push_back("failed: " + m); });
        v.on_ad_opening().subscribe([this] { events.push_back("opening"); });
        v.on_ad_started().subscribe([this] { events.push_back("started"); });
        v.on_ad_rewarded().subscribe([this](const AdMobReward& r) {
            // The cast drops the decimals, so the tables can say "rewarded coins 10".
            events.push_back("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        });
        v.on_ad_closed().subscribe([this] { events.push_back("closed"); });
    }

    SimulatedAdNetworks ads;
    double now = 0.0;
    Names events;  // written on the worker while poll waits for it
};

// Each case sets the fill, starts a load and checks both sides of the delay. Failures wait for it
// as well: the unset unit with the slow fill reports its error after 2 seconds, not from load_ad.
TEST_F(SimulatedAdsTest, LoadsAnswerAfterTheirDelayFillingOrFailing) {
    struct Case {
        const char* what;
        AdFill fill;
        AdUnitId unit;
        Names expected;
    };
    AdFill slow;
    slow.delay_seconds = 2.0;
    AdFill no_fill;
    no_fill.fill = false;
    no_fill.error = "No ads in stock";
    const Case cases[] = {
        {"fills", slow, "unit", {"loaded"}},
        {"fails with its message", no_fill, "unit", {"failed: No ads in stock"}},
        {"an unset unit fails", slow, std::nullopt, {"failed: Invalid ad unit id"}},
        {"an empty unit fails", slow, "", {"failed: Invalid ad unit id"}},
    };
    record_rewarded_events();
    AdMobRewardedVideo& video = ads.admob().rewarded_video();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        ads.configure("admob.rewarded", c.fill);
        video.load_ad({}, c.unit);
        // Stops 0.1 s short of the answer: for the slow fill that is 1.9 s with nothing raised,
        // then 0.1 s more to reach 2.0.
        advance(c.fill.delay_seconds - 0.1);
        EXPECT_TRUE(events.empty());
        advance(0.1);
        EXPECT_EQ(events, c.expected);
        // The first case leaves the video loaded, so the later ones also show that a failed load
        // does not keep the earlier ad.
        EXPECT_EQ(video.is_loaded(), c.expected == Names{"loaded"});
    }
}

// The first load would answer at 0.5 s and the second, started at 0.3, answers at 0.8. Nothing at
// 0.6 shows that the first was dropped, and the single "loaded" at 0.8 belongs to the second.
TEST_F(SimulatedAdsTest, ALoadStartedAgainReplacesTheOneInFlight) {
    record_rewarded_events();
    AdMobRewardedVideo& video = ads.admob().rewarded_video();
    video.load_ad({}, "first");
    advance(0.3);
    video.load_ad({}, "second");
    advance(0.3);
    EXPECT_TRUE(events.empty());
    advance(0.2);
    EXPECT_EQ(events, Names{"loaded"});
    EXPECT_EQ(*ads.find("admob.rewarded")->unit, "second");
}

// A banner is visible when it is both loaded and not hidden, and its entry lasts as long as the
// object that create_banner_view returned.
TEST_F(SimulatedAdsTest, ABannerViewAppearsOnceLoadedWhileShownAndGoesWithItsObject) {
    auto banner = ads.admob().create_banner_view("b", AdMobSize::banner(), AdMobPosition::Top);
    auto big = ads.admob().create_banner_view("m", AdMobSize::medium_rectangle(), AdMobPosition::BottomLeft);
    // This one is never loaded, so it stays out of visible() throughout, yet its creation is in
    // the call log below.
    auto adaptive = ads.admob().create_banner_view("a", AdMobSize::anchored_adaptive(1280, ScreenOrientation::Landscape),
                                                   AdMobPosition::Top);
    banner->load_ad({});
    big->load_ad({});
    EXPECT_EQ(ads.visible(), Names{});  // shown from creation, but not loaded yet
    advance(0.5);
    EXPECT_EQ(ads.visible(), (Names{"admob.banner", "admob.medium_rectangle"}));
    EXPECT_EQ(ads.find("admob.medium_rectangle")->position, "bottom-left");

    banner->hide();
    EXPECT_EQ(ads.visible(), Names{"admob.medium_rectangle"});
    // Destroying the object takes the ad off the screen, removes its entry so that find returns
    // null, and logs a destroy call.
    big.reset();
    EXPECT_EQ(ads.visible(), Names{});
    EXPECT_EQ(ads.find("admob.medium_rectangle"), nullptr);
    // The log keeps the order of the calls. The other two banners are still alive at this point,
    // so they have no destroy entry.
    EXPECT_EQ(ads.take_calls(), (Names{"admob.banner.create", "admob.medium_rectangle.create",
                                       "admob.adaptive_banner.create", "admob.banner.load",
                                       "admob.medium_rectangle.load", "admob.banner.hide",
                                       "admob.medium_rectangle.destroy"}));
}

// Sizes can be read without a load: the adaptive banner and the strip are never loaded here.
TEST_F(SimulatedAdsTest, AdsReportTheSizeTheyWereGivenAndHowLongAFullScreenAdHasBeenOnScreen) {
    auto adaptive = ads.admob().create_banner_view("a", AdMobSize::anchored_adaptive(1280, ScreenOrientation::Landscape),
                                                   AdMobPosition::Top);
    auto strip = ads.audience_network().create_ad_view("f", kAudienceNetworkBannerHeight);
    auto interstitial = ads.admob().create_interstitial("i");
    interstitial->load_ad({});
    advance(0.5);
    EXPECT_EQ(ads.find("admob.adaptive_banner")->width, 1280);
    EXPECT_EQ(ads.find("admob.adaptive_banner")->height, 80);
    EXPECT_EQ(ads.find("audience.banner")->width, 0);  // the full width
    EXPECT_EQ(ads.find("audience.banner")->height, 50);
    // Loaded but not yet shown, so no screen time has built up during the half second of loading.
    EXPECT_EQ(ads.find("admob.interstitial")->seconds_on_screen, 0.0);
    interstitial->show();
    advance(2.5);
    // Shown at 0.5 and polled at 3.0, which gives 2.5. The time comes from the clock and not from
    // a count of polls, so one large step is enough.
    EXPECT_NEAR(ads.find("admob.interstitial")->seconds_on_screen, 2.5, 1e-9);
    ASSERT_TRUE(ads.end_shown("admob.interstitial", AdEnding::Close));
    EXPECT_EQ(ads.find("admob.interstitial")->seconds_on_screen, 0.0);
}

// Width alone does not decide the height: 1280 in landscape gives 80, while the narrower 720 in
// portrait gives 90. The smallest width, 320, gives 50.
TEST(SimulatedAdSizeTest, AdaptiveHeightFollowsWidthAndOrientationWithinTheSdkRange) {
    EXPECT_EQ(AdMobSize::anchored_adaptive(1280, ScreenOrientation::Landscape).height, 80);
    EXPECT_EQ(AdMobSize::anchored_adaptive(720, ScreenOrientation::Portrait).height, 90);
    EXPECT_EQ(AdMobSize::anchored_adaptive(320, ScreenOrientation::Portrait).height, 50);
    EXPECT_TRUE(AdMobSize::anchored_adaptive(320, ScreenOrientation::Portrait).adaptive);
}

// Each case loads and shows one ad, ends it in a given way and compares the events of the ending
// alone. One set of ads serves the whole table, so a case also relies on the one before having
// left the screen empty.
TEST_F(SimulatedAdsTest, WhatThePlayerDoesToAShownAdDecidesItsEvents) {
    struct Case {
        const char* name;
        AdEnding ending;
        bool server_validates;
        Names expected;
    };
    // Finish earns the reward where there is one, and Close just closes. server_validates matters
    // to the Audience Network rewarded ad alone, where it picks between the two validation events.
    // Leave skips "closed", so a caller waiting for that event would hear just the screen being
    // destroyed. The video network has a single result callback, and for it Close counts as
    // Skipped.
    const Case cases[] = {
        {"admob.rewarded", AdEnding::Finish, true, {"rewarded coins 10", "closed"}},
        {"admob.rewarded", AdEnding::Close, true, {"closed"}},
        {"admob.interstitial", AdEnding::Finish, true, {"closed"}},
        {"audience.rewarded", AdEnding::Finish, true, {"validated", "closed", "screen destroyed"}},
        {"audience.rewarded", AdEnding::Finish, false, {"not validated", "closed", "screen destroyed"}},
        {"audience.rewarded", AdEnding::Close, true, {"closed", "screen destroyed"}},
        {"audience.interstitial", AdEnding::Leave, true, {"screen destroyed"}},
        {"video", AdEnding::Finish, true, {"Finished"}},
        {"video", AdEnding::Skip, true, {"Skipped"}},
        {"video", AdEnding::Close, true, {"Skipped"}},
        {"video", AdEnding::Fail, true, {"Failed"}},
    };
    record_rewarded_events();
    auto admob_interstitial = ads.admob().create_interstitial("i");
    admob_interstitial->on_ad_closed().subscribe([this] { events.push_back("closed"); });
    auto audience_interstitial = ads.audience_network().create_interstitial("fi");
    auto audience_rewarded = ads.audience_network().create_rewarded_video("fr");
    // The casts give both list elements the same pointer type; without them the braced list has no
    // common type to deduce and the loop does not compile.
    for (AudienceNetworkFullScreenAd* ad : {static_cast<AudienceNetworkFullScreenAd*>(audience_interstitial.get()),
                                            static_cast<AudienceNetworkFullScreenAd*>(audience_rewarded.get())}) {
        ad->on_closed().subscribe([this] { events.push_back("closed"); });
        ad->on_activity_destroyed().subscribe([this] { events.push_back("screen destroyed"); });
    }
    audience_rewarded->on_reward_validated().subscribe([this] { events.push_back("validated"); });
    audience_rewarded->on_reward_not_validated().subscribe([this] { events.push_back("not validated"); });
    // Must come before the first load_ad on this network, since loads made earlier fail.
    ads.audience_network().initialize();
    ads.video_ads().initialize("game", false);

    // Brings the named ad on screen by its own network's route: load, wait out the default half
    // second, show. The fill must be configured before this is called, because the load happens
    // inside.
    auto show = [&](const std::string& name) {
        if (name == "admob.rewarded") {
            ads.admob().rewarded_video().load_ad({}, "r");
            advance(0.5);
            ads.admob().rewarded_video().show();
        } else if (name == "admob.interstitial") {
            admob_interstitial->load_ad({});
            advance(0.5);
            admob_interstitial->show();
        } else if (name == "audience.interstitial") {
            audience_interstitial->load_ad();
            advance(0.5);
            audience_interstitial->show();
        } else if (name == "audience.rewarded") {
            audience_rewarded->load_ad();
            advance(0.5);
            audience_rewarded->show();
        } else {
            advance(0.5);  // the video network fetches by itself after initialising and after each view
            ads.video_ads().show([this](VideoAdResult r) { events.push_back(to_string(r)); });
        }
        // Raises the events of the show itself, such as "opening" and "started", so that the
        // caller's events.clear() removes them and they do not mix with those of the ending.
        advance(0.0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.ending)));
        AdFill fill;
        fill.server_validates = c.server_validates;
        ads.configure(c.name, fill);
        show(c.name);
        ASSERT_EQ(ads.visible(), Names{c.name});
        events.clear();

        EXPECT_TRUE(ads.end_shown(c.name, c.ending));
        EXPECT_EQ(ads.visible(), Names{});
        EXPECT_FALSE(ads.end_shown(c.name, c.ending));  // nothing on screen any more
        // end_shown takes the ad off the screen at once but leaves its events for the next poll,
        // so they must be raised before the comparison.
        advance(0.0);
        EXPECT_EQ(events, c.expected);
    }
}

// Covers a show with no load behind it, then a show that spends its load.
TEST_F(SimulatedAdsTest, AFullScreenAdShowsOnlyWhenLoadedAndAShowUsesTheLoadUp) {
    record_rewarded_events();
    AdMobRewardedVideo& video = ads.admob().rewarded_video();
    video.show();
    EXPECT_EQ(ads.visible(), Names{});
    video.load_ad({}, "r");
    advance(0.5);
    // Drops the "loaded" event, leaving what the show raises.
    events.clear();
    video.show();
    // The load is spent as soon as the ad goes up, while it is still on screen; another view needs
    // another load_ad.
    EXPECT_FALSE(video.is_loaded());
    EXPECT_EQ(ads.visible(), Names{"admob.rewarded"});
    advance(0.0);
    EXPECT_EQ(events, (Names{"opening", "started"}));

    // Shown when not ready, the video network fails at once.
    std::vector<VideoAdResult> results;
    // The video network was not initialised in this test, so it has no ad to show. The callback
    // still gets a result, so a caller waiting on it is not left hanging.
    ads.video_ads().show([&](VideoAdResult r) { results.push_back(r); });
    advance(0.0);
    EXPECT_EQ(results, std::vector<VideoAdResult>{VideoAdResult::Failed});
}

// A missing game id leaves the network uninitialised and does not block a later, proper call. The
// second id, "other", is ignored, as the unit at the end shows. Being initialised is not being
// ready: the first ad takes another 0.5 s.
TEST_F(SimulatedAdsTest, VideoNetworkStartsOnlyWithAGameIdAndOnlyOnce) {
    ads.video_ads().initialize(std::nullopt, false);
    EXPECT_FALSE(ads.video_ads().is_initialized());
    ads.video_ads().initialize("game", false);
    ads.video_ads().initialize("other", false);
    EXPECT_TRUE(ads.video_ads().is_initialized());
    EXPECT_FALSE(ads.video_ads().is_ready());
    advance(0.5);
    EXPECT_TRUE(ads.video_ads().is_ready());
    EXPECT_EQ(*ads.find("video")->unit, "game");
}

// Audience Network ads in a world: registered ones are handed to the main loop.
class SimulatedAdAudienceTest : public ::testing::Test {
protected:
    SimulatedAdAudienceTest() {
        auto owned = std::make_unique<SimulatedAdNetworks>();
        // The pointer is taken before the move, as owned is null afterwards. The world owns the
        // networks from then on, so ads is good for as long as the world keeps them.
        ads = owned.get();
        world.set_ads(std::move(owned));
        ads->audience_network().initialize();
    }

    av::app::StandaloneWorld world;
    SimulatedAdNetworks* ads = nullptr;
};

// Two ads differ only in register_with, and each notes the thread its handler ran on.
TEST_F(SimulatedAdAudienceTest, RegisteredEventsRunOnTheMainLoopWhileTheObjectLivesOthersOnTheWorker) {
    SceneObject& owner = world.create_object("Owner");
    auto registered = ads->audience_network().create_interstitial("p");
    auto unregistered = ads->audience_network().create_interstitial("p");
    registered->register_with(owner);
    std::thread::id registered_thread;
    std::thread::id unregistered_thread;
    registered->on_loaded().subscribe([&] { registered_thread = std::this_thread::get_id(); });
    unregistered->on_loaded().subscribe([&] { unregistered_thread = std::this_thread::get_id(); });
    registered->load_ad();
    unregistered->load_ad();
    // 31 steps of 1/60 s make about 0.517 s, just past the 0.5 s load, so rounding in the summed
    // steps cannot leave the load undelivered.
    for (int i = 0; i < 31; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(registered_thread, std::this_thread::get_id());
    // A default thread id stands for no thread, so this proves that the handler ran. Without it
    // the next check would pass for a handler that was never called.
    EXPECT_NE(unregistered_thread, std::thread::id());
    EXPECT_NE(unregistered_thread, std::this_thread::get_id());

    // Once the object is gone, nothing more arrives.
    int impressions = 0;
    registered->on_impression_logged().subscribe([&] { ++impressions; });
    world.remove(owner);
    world.step(1.0f / 60.0f);
    // The ad belongs to the test's pointer and not to the scene object, so it still shows after
    // the owner is removed; what stops is the delivery of its events.
    registered->show();
    // 61 steps are about 1.017 s, past the second on screen after which an impression would have
    // been logged.
    for (int i = 0; i < 61; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(ads->visible(), Names{"audience.interstitial"});
    EXPECT_EQ(impressions, 0);
}

TEST_F(SimulatedAdAudienceTest, ADisposedAdRaisesNothingAndLoadsBeforeInitialisingFail) {
    int loads = 0;
    auto banner = ads->audience_network().create_ad_view("b", kAudienceNetworkBannerHeight);
    banner->on_loaded().subscribe([&] { ++loads; });
    banner->load_ad();
    // Destroyed with its load in flight. The 40 steps that follow, about 0.67 s, go past the
    // moment the load would have answered.
    banner.reset();
    for (int i = 0; i < 40; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(loads, 0);

    // A separate set of networks is needed because the fixture's constructor has already
    // initialised the Audience Network in its own.
    SimulatedAdNetworks fresh;
    std::string error;
    auto view = fresh.audience_network().create_ad_view("b", kAudienceNetworkBannerHeight);
    view->on_failed().subscribe([&](const std::string& e) { error = e; });
    view->load_ad();
    // There is no world here to step, so the clock is moved directly. The view is not registered
    // either, so its handler runs on the worker while poll waits, and error can be read straight
    // after.
    fresh.poll(1.0);
    EXPECT_EQ(error, "Audience Network SDK is not initialised");
}

// An impression counts once the ad has been on screen for a second.
TEST_F(SimulatedAdAudienceTest, ABannerLogsOneImpressionPerLoadASecondAfterItAppearsAndOnlyClicksWhenVisible) {
    SceneObject& owner = world.create_object("Owner");
    auto banner = ads->audience_network().create_ad_view("b", kAudienceNetworkBannerHeight);
    banner->register_with(owner);
    int impressions = 0;
    int clicks = 0;
    banner->on_impression_logged().subscribe([&] { ++impressions; });
    banner->on_clicked().subscribe([&] { ++clicks; });
    // Refused because nothing is on screen yet. The final count of one click confirms that this
    // attempt was not stored for later.
    EXPECT_FALSE(ads->click("audience.banner"));
    banner->load_ad();
    banner->show(AudienceNetworkAdPosition::Bottom);  // shown before it loaded: it appears with the load
    // The load answers at 0.5 s and the banner appears, which puts the impression at about 1.5 s.
    // These 31 steps end near 0.517, and the next 60 reach about 1.517.
    for (int i = 0; i < 31; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(impressions, 0);
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(impressions, 1);
    // Showing it again with coordinates moves the same loaded ad. Over a second passes without
    // another impression, since the count belongs to the load and not to the show.
    banner->show(10.0, 2.5);
    for (int i = 0; i < 61; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(ads->find("audience.banner")->position, "10,2.5");
    EXPECT_TRUE(banner->is_valid());

    // click reports at once that it was accepted, but the handler of a registered ad runs on the
    // main loop, hence the step before the count is read.
    EXPECT_TRUE(ads->click("audience.banner"));
    world.step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST(SimulatedAdScriptTest, ConfigureMergesKeysWithAllFirstAndRefusesWhatItDoesNotKnow) {
    SimulatedAdNetworks ads;
    std::vector<AdScriptCheck> checks;
    // run_script returns an error text, and an empty one means the step was accepted. Results of
    // checks go to the vector instead.
    const auto step = [&](const char* text) { return ads.run_script(nlohmann::json::parse(text), checks); };

    // "all" is applied first wherever it stands, so an ad's own keys win over it. nlohmann::json
    // sorts object keys by default, which would put "admob.interstitial" ahead of "all", so plain
    // iteration would not give this order. The interstitial ends with its own fill of false and
    // the shared delay of 3.
    EXPECT_EQ(step(R"({"configure": {"admob.interstitial": {"fill": false}, "all": {"delay": 3, "error": "x"}}})"), "");
    EXPECT_FALSE(ads.fill_of("admob.interstitial").fill);
    EXPECT_EQ(ads.fill_of("admob.interstitial").delay_seconds, 3.0);
    EXPECT_TRUE(ads.fill_of("video").fill);
    EXPECT_EQ(ads.fill_of("video").error, "x");

    // In order: an unknown ad, an unknown key, a negative delay, closing an unknown ad, a visible
    // value that is not a list, two verbs in one step, and an unknown verb.
    for (const char* bad : {R"({"configure": {"admob.nothing": {}}})", R"({"configure": {"video": {"speed": 1}}})",
                            R"({"configure": {"video": {"delay": -1}}})", R"({"close": "nothing"})",
                            R"({"visible": "admob.banner"})", R"({"visible": [], "calls": []})", R"({"dance": 1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(step(bad), "");
    }
    // Neither a configure step nor a refused one adds a check.
    EXPECT_TRUE(checks.empty());
}

// Five steps add five checks in order, and the results are read by index afterwards.
TEST(SimulatedAdScriptTest, ChecksReportVisibleAdsInAnyOrderCallsSinceTheLastCheckAndMissingShownAds) {
    SimulatedAdNetworks ads;
    auto banner = ads.admob().create_banner_view("b", AdMobSize::banner(), AdMobPosition::Top);
    banner->load_ad({});
    ads.poll(1.0);
    std::vector<AdScriptCheck> checks;
    const auto step = [&](const char* text) { return ads.run_script(nlohmann::json::parse(text), checks); };

    ASSERT_EQ(step(R"({"calls": ["admob.banner.create", "admob.banner.load"]})"), "");
    // The check before it used up the call log, so an empty list is now the right answer.
    ASSERT_EQ(step(R"({"calls": []})"), "");
    ASSERT_EQ(step(R"({"visible": ["admob.banner"]})"), "");
    // This expectation is wrong on purpose. The step still returns no error because it is well
    // formed; the mismatch goes into checks[3], whose actual value holds what was really on
    // screen.
    ASSERT_EQ(step(R"({"visible": []})"), "");
    // The interstitial is a known name that is not on screen, so this is a failed check, unlike
    // closing "nothing" in the test above, which is refused as an error.
    ASSERT_EQ(step(R"({"close": "admob.interstitial"})"), "");
    ASSERT_EQ(checks.size(), 5u);
    EXPECT_TRUE(checks[0].ok);
    EXPECT_TRUE(checks[1].ok);
    EXPECT_TRUE(checks[2].ok);
    EXPECT_FALSE(checks[3].ok);
    EXPECT_EQ(checks[3].actual, nlohmann::json::array({"admob.banner"}));
    EXPECT_FALSE(checks[4].ok);
}

}  // namespace
}  // namespace av::test
