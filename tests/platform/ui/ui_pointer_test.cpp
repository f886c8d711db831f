// Presses on the UI: buttons get pointer down, up and click from the finger
// that holds them, the topmost element takes a press, a backdrop without a
// control keeps it from what lies below, what a scroll view clips away takes
// none, and sliders follow their finger.
#include <gtest/gtest.h>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_rect.h"
#include "tests/platform/core/probe.h"

namespace av {
namespace {

class UiPointerTest : public ::testing::Test {
protected:
    SceneObject& element(const std::string& name, ScreenRectangle r, SceneObject* parent = nullptr) {
        SceneObject& o = world_.create_object(name, parent);
        auto& u = o.add_component<UiRect>();
        u.anchor_min = u.anchor_max = {0, 0};
        u.offset_min = {r.x, r.y};
        u.offset_max = {r.x + r.width, r.y + r.height};
        return o;
    }

    /// A button whose click pings `probe`.
    Button& button(SceneObject& o, test::Probe& probe) {
        Button& b = o.add_component<Button>();
        Binding ping;
        ping.target = &probe.object();
        ping.target_class = &Component::class_info_of<test::Probe>();
        ping.operation = ping.target_class->find_method("ping");
        b.on_click.push_back(ping);
        return b;
    }

    void touch(int finger, glm::vec2 p, TouchPhase phase) { router_.route(world_, {{finger, p, phase}}); }

    av::app::StandaloneWorld world_;
    UiPointerRouter router_;
    test::Probe& probe_ = world_.create_object("Probe").add_component<test::Probe>();
};

TEST_F(UiPointerTest, AFingerPressesTheButtonUnderItAndClicksItOnLiftingThere) {
    Button& b = button(element("Play", {100, 100, 200, 80}), probe_);
    touch(3, {150, 120}, TouchPhase::Began);
    EXPECT_TRUE(b.is_pressed());
    touch(3, {290, 170}, TouchPhase::Moved);
    touch(3, {290, 170}, TouchPhase::Stationary);
    EXPECT_TRUE(b.is_pressed());
    EXPECT_EQ(probe_.pings, 0);
    touch(3, {290, 170}, TouchPhase::Ended);
    EXPECT_FALSE(b.is_pressed());
    EXPECT_EQ(probe_.pings, 1);
    touch(3, {150, 120}, TouchPhase::Moved);  // a finger no longer holding anything
    touch(3, {150, 120}, TouchPhase::Ended);
    EXPECT_EQ(probe_.pings, 1);
}

TEST_F(UiPointerTest, LiftingElsewhereOrCancelingOrVanishingReleasesWithoutAClick) {
    Button& b = button(element("Play", {100, 100, 200, 80}), probe_);
    touch(0, {150, 120}, TouchPhase::Began);
    touch(0, {500, 500}, TouchPhase::Ended);
    EXPECT_FALSE(b.is_pressed());
    touch(0, {150, 120}, TouchPhase::Began);
    touch(0, {150, 120}, TouchPhase::Canceled);
    EXPECT_FALSE(b.is_pressed());
    touch(0, {150, 120}, TouchPhase::Began);
    router_.route(world_, {});  // the finger is gone without an end
    EXPECT_FALSE(b.is_pressed());
    EXPECT_EQ(probe_.pings, 0);
}

TEST_F(UiPointerTest, TheTopmostElementTakesThePressAndABackdropBlocksWhatIsBelow) {
    test::Probe& other = world_.create_object("Other").add_component<test::Probe>();
    Button& below = button(element("Below", {0, 0, 400, 400}), other);
    SceneObject& dialog = element("Dialog", {100, 100, 200, 200});
    dialog.add_component<Image>();  // a backdrop without a control
    SceneObject& ok = element("Ok", {50, 50, 50, 50}, &dialog);  // offsets from the parent's corner: 150..200
    SceneObject& label = element("Text", {0, 0, 50, 50}, &ok);
    label.add_component<Image>();  // a child graphic passes the press up to its button
    Button& top = button(ok, probe_);

    touch(0, {160, 160}, TouchPhase::Began);
    EXPECT_TRUE(top.is_pressed());
    EXPECT_FALSE(below.is_pressed());
    touch(0, {160, 160}, TouchPhase::Ended);
    EXPECT_EQ(probe_.pings, 1);

    touch(1, {250, 250}, TouchPhase::Began);  // on the backdrop only
    EXPECT_FALSE(below.is_pressed());
    touch(1, {250, 250}, TouchPhase::Ended);
    touch(2, {350, 350}, TouchPhase::Began);  // outside the dialog
    EXPECT_TRUE(below.is_pressed());
    touch(2, {350, 350}, TouchPhase::Ended);
    EXPECT_EQ(other.pings, 1);

    top.interactable = false;  // a button that takes no presses still shields what is below
    touch(4, {160, 160}, TouchPhase::Began);
    EXPECT_FALSE(top.is_pressed());
    EXPECT_FALSE(below.is_pressed());
}

// A card a scroll view shows in part takes presses only on that part; a
// press on the rest reaches what is drawn there, beside the view.
TEST_F(UiPointerTest, APressOnThePartOfACardAScrollViewClipsAwayMissesTheCard) {
    test::Probe& beside = world_.create_object("BesideProbe").add_component<test::Probe>();
    button(element("Backdrop", {0, 0, 1280, 720}), beside);
    SceneObject& view = element("View", {200, 100, 600, 300});
    view.add_component<ScrollView>();
    Button& card = button(element("Card", {500, 50, 200, 200}, &view), probe_);  // 700..900 on the screen; the view ends at 800

    touch(0, {850, 150}, TouchPhase::Began);  // on the card, past the view's edge
    EXPECT_FALSE(card.is_pressed());
    touch(0, {850, 150}, TouchPhase::Ended);
    EXPECT_EQ(beside.pings, 1);
    EXPECT_EQ(probe_.pings, 0);

    touch(1, {750, 150}, TouchPhase::Began);
    EXPECT_TRUE(card.is_pressed());
    touch(1, {850, 150}, TouchPhase::Ended);  // lifted where the card is not shown: no click
    EXPECT_EQ(probe_.pings, 0);
    touch(2, {750, 150}, TouchPhase::Began);
    touch(2, {799, 150}, TouchPhase::Ended);
    EXPECT_EQ(probe_.pings, 1);
}

TEST_F(UiPointerTest, ASliderFollowsItsFingerAlongItsLongSide) {
    SceneObject& o = element("Throttle", {40, 60, 70, 320});  // taller than wide: bottom to top
    Slider& s = o.add_component<Slider>();
    s.min_value = 0;
    s.max_value = 2;
    touch(5, {75, 60 + 80}, TouchPhase::Began);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    touch(5, {900, 60 + 240}, TouchPhase::Moved);  // off the slider sideways: still held
    EXPECT_FLOAT_EQ(s.value(), 1.5f);
    touch(5, {75, 1000}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
    touch(6, {75, 2000}, TouchPhase::Moved);  // a finger that never went down on it
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
}

}  // namespace
}  // namespace av
