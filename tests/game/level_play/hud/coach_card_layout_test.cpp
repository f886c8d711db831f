// Where the coach's card sits in the real level: below the horizon, so the
// rings ahead and the runway stay in sight, and clear of every control it
// may show beside.
#include <gtest/gtest.h>

#include <optional>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/ui_layout.h"

namespace {

bool overlap(const av::ScreenRectangle& a, const av::ScreenRectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(CoachCardLayout, TheCardStaysBelowTheHorizonAndClearOfTheControls) {
    av::reset_shared_state();
    av::app::StandaloneWorld world;
    av::SceneManager scenes(world);
    ASSERT_EQ(scenes.load_now("Level1"), "");
    const av::SceneObject* card_object = world.find_including_inactive("HUD/GamePlay/Coach/Card");
    ASSERT_NE(card_object, nullptr);
    const std::optional<av::ScreenRectangle> card = av::ui_rect_on_screen(*card_object, world.screen());
    ASSERT_TRUE(card);
    // Screen pixels from the lower left: the horizon of the chase view lies near the middle.
    EXPECT_LE(card->y + card->height, world.screen().height * 0.3f);

    for (const char* path : {"HUD/GamePlay/Throttle", "HUD/GamePlay/BoostButton", "HUD/GamePlay/GearButton",
                             "HUD/GamePlay/HoldButton", "HUD/GamePlay/Arrow", "HUD/GamePlay/StickBase"}) {
        SCOPED_TRACE(path);
        const av::SceneObject* control = world.find_including_inactive(path);
        ASSERT_NE(control, nullptr);
        const std::optional<av::ScreenRectangle> rect = av::ui_rect_on_screen(*control, world.screen());
        ASSERT_TRUE(rect);
        EXPECT_FALSE(overlap(*card, *rect));
    }
}

}  // namespace
