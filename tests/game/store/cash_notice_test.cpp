// The not-enough-cash notice carries the store's alert on after the alert's
// half second: the alert's own text, in view until `hold` from its
// appearance, fading at the end, and started again by a new alert.
#include <gtest/gtest.h>

#include "game/store/CashNotice.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/text_style.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CashNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        av::reset_shared_state();
        alert = &world.create_object("AlertCash");
        alert_label = &world.create_object("Text", alert).add_component<av::Label>();
        alert_label->text = "Not Enough Cash !";
        alert->set_active(false);
        av::SceneObject& holder = world.create_object("CashNotice");
        card = &world.create_object("Card", &holder);
        face = &card->add_component<av::Image>();
        av::SceneObject& text_object = world.create_object("Text", card);
        text = &text_object.add_component<av::Label>();
        style = &text_object.add_component<av::TextStyle>();
        notice = &holder.add_component<CashNotice>();
        notice->alert = alert;
        notice->alert_text = alert_label;
        notice->card = card;
        notice->text = text;
        world.step(kFrame);
    }

    void run_for(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) world.step(kFrame);
    }

    av::World world;
    av::SceneObject* alert = nullptr;
    av::Label* alert_label = nullptr;
    av::SceneObject* card = nullptr;
    av::Image* face = nullptr;
    av::Label* text = nullptr;
    av::TextStyle* style = nullptr;
    CashNotice* notice = nullptr;
};

TEST_F(CashNoticeTest, HoldsTheAlertsTextInViewAfterTheAlertHasGone) {
    EXPECT_FALSE(card->active_self());
    alert->set_active(true);
    run_for(0.5f);
    EXPECT_FALSE(card->active_self());  // the alert speaks for itself
    alert->set_active(false);
    run_for(0.5f);
    EXPECT_TRUE(card->active_self());
    EXPECT_EQ(text->text, "Not Enough Cash !");
    EXPECT_FLOAT_EQ(face->color.a, 1.0f);
    run_for(1.25f);  // 2.25 s from the alert: fading
    EXPECT_TRUE(card->active_self());
    EXPECT_GT(style->color.a, 0.0f);
    EXPECT_LT(style->color.a, 1.0f);
    run_for(0.3f);
    EXPECT_FALSE(card->active_self());
}

TEST_F(CashNoticeTest, ANewAlertStartsItAgain) {
    alert->set_active(true);
    run_for(0.5f);
    alert->set_active(false);
    run_for(1.5f);
    alert->set_active(true);
    run_for(0.5f);
    alert->set_active(false);
    run_for(1.5f);  // 2 s after the second alert, 4 s after the first
    EXPECT_TRUE(card->active_self());
    EXPECT_FLOAT_EQ(face->color.a, 1.0f);
}

TEST(CashNotice, FadesOverTheLastOfItsHold) {
    EXPECT_FLOAT_EQ(CashNotice::opacity(-1.0f, 2.5f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(CashNotice::opacity(1.0f, 2.5f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(CashNotice::opacity(2.25f, 2.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CashNotice::opacity(2.5f, 2.5f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(CashNotice::opacity(1.0f, 2.5f, 0.0f), 1.0f);  // no fade: in view to the end
}

}  // namespace
