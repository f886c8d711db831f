// The level controller's ad requests, checked against a facade that records
// what it is asked for, at each moment the controller owns.
#include <gtest/gtest.h>

#include "app/services.h"
#include "tests/support/recording_ads.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/scenes/scene_manager.h"

namespace {

using Calls = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

using test_support::RecordingAds;

// Scene loads go into the same record as the ad requests, so their order shows.
class RecordingScenes : public av::SceneRequests {
public:
    explicit RecordingScenes(Calls& calls) : calls_(calls) {}

    void load(std::string_view scene_name) override { calls_.push_back("load " + std::string(scene_name)); }
    void load(int build_index) override { calls_.push_back("load #" + std::to_string(build_index)); }
    const std::string& current_name() const override { return name_; }
    int current_index() const override { return 4; }

private:
    Calls& calls_;
    std::string name_ = "Level2";
};

class GameManagerAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        av::reset_shared_state();
        world.set_scenes(&scenes);
        world.prefs().set_string("AdStatus", "true");
    }

    // The controller and, unless told otherwise, the facade, both before the first frame.
    Game_Manager& make_level(bool with_facade = true) {
        if (with_facade) world.create_object("Ads").add_component<RecordingAds>(calls);
        manager = &world.create_object("GameManager").add_component<Game_Manager>();
        return *manager;
    }

    void step(bool back_key = false) {
        world.input().set_back_pressed(back_key);
        world.step(kFrame);
        world.input().clear_frame_events();
    }

    void run_for(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) step();
    }

    // What was recorded since the last take.
    Calls take_calls() { return std::exchange(calls, {}); }

    // Every moment at which the controller may ask for ads, in one run.
    void run_every_moment() {
        step();
        manager->onPauseClick();
        manager->onResumeClick();
        step(true);
        step(true);
        Game_Manager::isComplete = true;
        step();
        manager->mission_Failed();
        manager->Continue();
        manager->onMenuClick();
    }

    Calls calls;
    RecordingScenes scenes{calls};
    av::app::StandaloneWorld world;
    Game_Manager* manager = nullptr;
};

TEST_F(GameManagerAdsTest, FirstFrameSwapsToTheFlightBannerAndTimedCallsAskForNothing) {
    make_level();
    step();
    EXPECT_EQ(take_calls(), (Calls{"hideAdaptiveBanner", "showBanner", "hideBigBanner"}));

    // Past the start camera, the start of play and a fuel tick.
    run_for(6.0f);
    EXPECT_EQ(take_calls(), Calls{});
}

TEST_F(GameManagerAdsTest, PauseControlAsksForPauseAdsAndAgainWhilePausedForNothing) {
    make_level();
    step();
    take_calls();

    manager->onPauseClick();
    EXPECT_EQ(take_calls(), (Calls{"showBigBanner", "showAdaptiveBanner", "hideBanner", "ShowInterstitail"}));

    // Pressed while paused it only clears the flag.
    manager->onPauseClick();
    EXPECT_FALSE(Game_Manager::isPause);
    EXPECT_EQ(take_calls(), Calls{});
}

TEST_F(GameManagerAdsTest, BackKeyPausesAndResumesWithoutAds) {
    make_level();
    step();
    take_calls();

    step(true);
    ASSERT_TRUE(Game_Manager::isPause);
    EXPECT_EQ(take_calls(), Calls{});

    step(true);
    ASSERT_FALSE(Game_Manager::isPause);
    EXPECT_EQ(take_calls(), Calls{});
}

TEST_F(GameManagerAdsTest, ResumeControlSwapsBackToTheFlightBanner) {
    make_level();
    step();
    manager->onPauseClick();
    take_calls();

    manager->onResumeClick();
    EXPECT_EQ(take_calls(), (Calls{"showBanner", "hideBigBanner", "hideAdaptiveBanner"}));
}

TEST_F(GameManagerAdsTest, CompletionAsksForResultAdsOnce) {
    make_level();
    step();
    take_calls();

    Game_Manager::isComplete = true;
    step();
    EXPECT_EQ(take_calls(), (Calls{"hideBanner", "showAdaptiveBanner", "showBigBanner", "ShowRewardBasedVideo"}));
    step();
    EXPECT_EQ(take_calls(), Calls{});
}

TEST_F(GameManagerAdsTest, FailureAsksForResultAdsOnlyTheFirstTime) {
    make_level();
    step();
    take_calls();

    Game_Manager::isFailed = true;
    step();
    EXPECT_EQ(take_calls(), (Calls{"hideBanner", "showAdaptiveBanner", "showBigBanner", "ShowRewardBasedVideo"}));

    // The flag dropped and raised again, and a failure run by another path.
    Game_Manager::isFailed = false;
    step();
    Game_Manager::isFailed = true;
    step();
    manager->mission_Failed();
    EXPECT_EQ(take_calls(), Calls{});
}

TEST_F(GameManagerAdsTest, LeavingAsksForItsAdAfterTheLoadIsRequested) {
    struct Case {
        const char* name;
        void (*leave)(Game_Manager&);
        Calls expected;
    };
    // Plain functions rather than member pointers: g++ 12 with AddressSanitizer
    // reads past a table of member-function pointers.
    const Case cases[] = {
        {"Continue", [](Game_Manager& m) { m.Continue(); }, {"load Menu", "showAdaptiveBanner"}},
        {"onMenuClick", [](Game_Manager& m) { m.onMenuClick(); }, {"load Menu", "ShowInterstitail"}},
        {"onNextClick", [](Game_Manager& m) { m.onNextClick(); }, {"load Menu"}},
        {"onRestartClick", [](Game_Manager& m) { m.onRestartClick(); }, {"load #4"}},
    };
    make_level();
    step();
    take_calls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave(*manager);
        EXPECT_EQ(take_calls(), c.expected);
    }
}

TEST_F(GameManagerAdsTest, WithoutAFacadeEveryMomentStillRuns) {
    make_level(false);
    run_every_moment();
    EXPECT_EQ(take_calls(), (Calls{"load Menu", "load Menu"}));
    EXPECT_TRUE(Game_Manager::isLevel_Continue);
}

TEST_F(GameManagerAdsTest, AdStatusCountsAtTheMomentOfEachRequest) {
    make_level();
    step();
    take_calls();

    world.prefs().set_string("AdStatus", "false");
    manager->onPauseClick();
    EXPECT_EQ(take_calls(), Calls{});

    world.prefs().set_string("AdStatus", "true");
    manager->onResumeClick();
    EXPECT_EQ(take_calls(), (Calls{"showBanner", "hideBigBanner", "hideAdaptiveBanner"}));
}

// "AdStatus" as stored: missing, or any text but exactly "true".
class GameManagerAdStatusTest : public GameManagerAdsTest,
                                public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(GameManagerAdStatusTest, NoRequestUnlessAdStatusIsExactlyTrue) {
    world.prefs().delete_all();
    if (GetParam()) world.prefs().set_string("AdStatus", *GetParam());
    make_level();
    run_every_moment();
    EXPECT_EQ(take_calls(), (Calls{"load Menu", "load Menu"}));
}

INSTANTIATE_TEST_SUITE_P(GameManagerAdStatus, GameManagerAdStatusTest,
                         ::testing::Values(std::nullopt, "false", "True", "true ", ""));

// The real level scene, with the recording facade beside it.
TEST(GameManagerAdsInSceneTest, LevelSceneAsksForTheFlightBannerThenThePauseAds) {
    av::reset_shared_state();
    Calls calls;
    av::app::StandaloneWorld world;
    av::SceneManager scenes(world);
    world.prefs().set_string("AdStatus", "true");
    ASSERT_EQ(scenes.load_now("Level2"), "");
    world.create_object("Ads").add_component<RecordingAds>(calls);

    world.step(kFrame);
    EXPECT_EQ(calls, (Calls{"hideAdaptiveBanner", "showBanner", "hideBigBanner"}));
    calls.clear();

    ASSERT_TRUE(Game_Manager::instance);
    Game_Manager::instance->onPauseClick();
    EXPECT_EQ(calls, (Calls{"showBigBanner", "showAdaptiveBanner", "hideBanner", "ShowInterstitail"}));
}

}  // namespace
