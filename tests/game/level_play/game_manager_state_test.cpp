// The level controller's class-wide state, and the balances a completion writes.
#include <gtest/gtest.h>

#include <limits>

#include "app/services.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace {

// Two tests of the controller's static state, each starting from a shared-state reset. The first
// moves the fields off their defaults by hand and lets a second reset undo that. The second works
// through frames instead: it stores balances, raises the completion flag, and reads back what the
// next frame wrote.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMax = std::numeric_limits<int>::max();

class GameManagerStateTest : public ::testing::Test {
protected:
    // The fields are static and outlive a world, so values left by one test would otherwise reach
    // the next.
    void SetUp() override { av::reset_shared_state(); }

    Game_Manager& make_manager() { return world.create_object("GameManager").add_component<Game_Manager>(); }

    av::app::StandaloneWorld world;
};

TEST_F(GameManagerStateTest, SharedStateResetRestoresDeclaredValues) {
    make_manager();
    Game_Manager::isPause = true;
    Game_Manager::isComplete = true;
    Game_Manager::isLevelShow = true;
    Game_Manager::isFailed = true;
    Game_Manager::current_Level_unlocked = 7;
    Game_Manager::score = 42;
    Game_Manager::index = 5;
    Game_Manager::sprite_obj_count = 3;
    Game_Manager::isLevel_Continue = true;
    Game_Manager::end_fuel_once = true;
    Game_Manager::ad_bonus_health = false;
    // Shows that the manager had set the instance, so finding it null after the reset is a real
    // change.
    ASSERT_TRUE(Game_Manager::instance);

    av::reset_shared_state();

    EXPECT_FALSE(Game_Manager::isPause);
    EXPECT_FALSE(Game_Manager::isComplete);
    EXPECT_FALSE(Game_Manager::isLevelShow);
    EXPECT_FALSE(Game_Manager::isFailed);
    EXPECT_EQ(Game_Manager::current_Level_unlocked, 1);
    EXPECT_EQ(Game_Manager::score, 0);
    EXPECT_EQ(Game_Manager::index, 1000000);
    EXPECT_EQ(Game_Manager::sprite_obj_count, 0);
    EXPECT_FALSE(Game_Manager::isLevel_Continue);
    EXPECT_FALSE(Game_Manager::end_fuel_once);
    EXPECT_TRUE(Game_Manager::ad_bonus_health);
    EXPECT_FALSE(Game_Manager::instance);
}

TEST_F(GameManagerStateTest, CompletionSaturatesCashAndLifeCashAtTheInt32Limit) {
    // Only 100 below the limit: adding 15000 would pass it by 14900, more than an int can hold.
    world.prefs().set_int("p_Cash", kMax - 100);
    world.prefs().set_int("health_Index", kMax - 100);
    make_manager();
    world.step(kFrame);

    Game_Manager::sprite_obj_count = 4;  // 15000 cash, 20000 life cash
    Game_Manager::isComplete = true;
    world.step(kFrame);

    EXPECT_EQ(world.prefs().get_int("p_Cash"), kMax);
    EXPECT_EQ(world.prefs().get_int("health_Index"), kMax);
    EXPECT_EQ(Game_Manager::score, kMax);
}

}  // namespace
