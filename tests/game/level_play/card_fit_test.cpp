// A dialog's card ends a margin below its lowest shown control, whichever
// rows a moment shows, and keeps its top.
#include <gtest/gtest.h>

#include "game/level_play/CardFit.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"

namespace {

TEST(CardFit, EndsBelowTheLowestShownControl) {
    av::reset_shared_state();
    av::World world;
    av::SceneObject& dialog = world.create_object("Dialog");
    auto rect = [&](const char* name, float bottom, float top) {
        av::UiRect& r = world.create_object(name, &dialog).add_component<av::UiRect>();
        r.offset_min = {-100.0f, bottom};
        r.offset_max = {100.0f, top};
        return &r;
    };
    av::UiRect* card = rect("Card", -220.0f, 220.0f);
    av::UiRect* first = rect("First", -10.0f, 50.0f);
    av::UiRect* last = rect("Last", -150.0f, -90.0f);
    CardFit& fit = dialog.add_component<CardFit>();
    fit.card = card;
    fit.controls = {first, last, nullptr};  // a control the scene lacks counts for nothing
    fit.margin = 30.0f;

    world.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(card->offset_min.y, -180.0f);
    last->object().set_active(false);
    world.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(card->offset_min.y, -40.0f);
    EXPECT_FLOAT_EQ(card->offset_max.y, 220.0f);
    first->object().set_active(false);  // nothing shown: the card stays as it was
    world.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(card->offset_min.y, -40.0f);
}

}  // namespace
