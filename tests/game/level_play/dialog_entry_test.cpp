// A dialog's entry: hidden and untouchable while it waits, then rising into
// place with the shade fading in, on real time (also while paused).
#include <gtest/gtest.h>

#include "game/level_play/DialogEntry.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace {

// Builds a small dialog of a shade and one child card in a bare world, then steps it at a fixed 60
// frames a second. The tests switch the dialog on and read the card's scale, its height and the
// shade's alpha at chosen moments of the entry.
constexpr float kFrame = 1.0f / 60.0f;

class DialogEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        av::reset_shared_state();
        dialog = &world.create_object("Dialog");
        shade = &dialog->add_component<av::Image>();
        card = &world.create_object("Card", dialog);
        // Off the origin, so that coming to rest at its own place differs from coming to rest at
        // zero.
        card->transform().set_local_position({5.0f, 7.0f, 0.0f});
        // Inactive before the entry is added, so each test can set its fields before activation.
        dialog->set_active(false);
        entry = &dialog->add_component<DialogEntry>();
        entry->shade = shade;
        entry->delay = 1.5f;
    }

    void run_for(float seconds) {
        // The small margin keeps rounding in the summed t from adding a frame: 0.3 seconds is 18
        // steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) world.step(kFrame);
    }

    av::World world;
    av::SceneObject* dialog = nullptr;
    av::SceneObject* card = nullptr;
    av::Image* shade = nullptr;
    DialogEntry* entry = nullptr;
};

TEST_F(DialogEntryTest, WaitsHiddenThenRisesIntoItsOwnPlace) {
    dialog->set_active(true);
    world.step(kFrame);
    EXPECT_EQ(card->transform().local_scale().x, 0.0f);
    EXPECT_EQ(shade->color.a, 0.0f);
    run_for(1.4f);
    EXPECT_EQ(card->transform().local_scale().x, 0.0f);
    EXPECT_FALSE(entry->entered());
    // 97 frames in all, about 1.62 seconds: past the 1.5 wait, but still mid-rise.
    run_for(0.2f);
    EXPECT_EQ(card->transform().local_scale().x, 1.0f);
    EXPECT_LT(card->transform().local_position().y, 7.0f);
    run_for(0.3f);
    EXPECT_EQ(card->transform().local_position(), glm::vec3(5.0f, 7.0f, 0.0f));
    EXPECT_FLOAT_EQ(shade->color.a, entry->shade_alpha);
}

TEST_F(DialogEntryTest, ComesInWhilePausedAndAgainOnEachOpening) {
    entry->delay = 0.0f;
    world.set_time_scale(0.0f);
    dialog->set_active(true);
    run_for(0.3f);
    EXPECT_EQ(card->transform().local_position(), glm::vec3(5.0f, 7.0f, 0.0f));
    entry->close();
    EXPECT_FALSE(dialog->active_self());
    dialog->set_active(true);
    // No frame runs after reactivation, so activation itself must hide the card.
    EXPECT_EQ(card->transform().local_scale().x, 0.0f);  // nothing left over from the last opening
}

TEST_F(DialogEntryTest, AControllerChoosesTheWait) {
    entry->auto_enter = false;
    dialog->set_active(true);
    EXPECT_EQ(card->transform().local_scale().x, 1.0f);  // untouched until told
    entry->enter_after(0.5f);
    // 27 frames reach 0.45 seconds; the next 6 cross 0.5.
    run_for(0.45f);
    EXPECT_FALSE(entry->entered());
    run_for(0.1f);
    EXPECT_TRUE(entry->entered());
}

}  // namespace
