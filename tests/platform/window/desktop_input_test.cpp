// Desktop input as the game sees it: the mouse is finger 0 at lower-left
// coordinates, Escape is the back key, bound keys hold a virtual finger on
// the on-screen stick (down at its rest point, out by its travel), move the
// throttle and click their buttons, and keys the game captures work nothing.
// Runs on a hidden window (SDL's offscreen driver where there is no display).
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_texture.h"
#include "platform/ui/slider.h"
#include "platform/window/desktop_input.h"
#include "platform/window/window.h"
#include "tests/platform/core/probe.h"
#include "tests/support/hidden_window.h"

namespace av {
namespace {

/// Stands in for the game's stick: its travel field, as the game's stick has one.
class StickStandIn : public Component {
public:
    glm::vec2 travel{40.0f, 40.0f};
    static void bind(Binder<StickStandIn>& b) { b.field("travel", &StickStandIn::travel); }
};

/// Waits for a key as the settings page does: asks for the keys every frame.
class KeyCapturer : public Component {
public:
    void on_frame() override { world().input().capture_keys(); }
    static void bind(Binder<KeyCapturer>&) {}
};

}  // namespace
}  // namespace av

AV_REGISTER_COMPONENT_AS(av::StickStandIn, "DesktopInputTestStick")
AV_REGISTER_COMPONENT_AS(av::KeyCapturer, "DesktopInputTestCapturer")

namespace av {
namespace {

class DesktopInputTest : public ::testing::Test {
protected:
    DesktopInputTest() : window_(test_support::open_hidden_window()) {
        DesktopControls c;
        c.stick_class = "DesktopInputTestStick";
        c.stick_travel_field = "travel";
        c.throttle_object = "Throttle";
        c.throttle_seconds = 1.0f;
        input_ = std::make_unique<DesktopInput>(*window_, c);
        input_->set_key_bindings({{"Right", KeyControl::StickRight, ""},
                                  {"W", KeyControl::StickUp, ""},
                                  {"PageUp", KeyControl::ThrottleUp, ""},
                                  {"P", KeyControl::Button, "PauseButton"}});
        world_.screen() = {1280, 720};
        world_.add_system(SystemSlot::Input, *input_);
    }
    ~DesktopInputTest() override { world_.remove_system(*input_); }

    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input_->handle(e);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        input_->handle(e);
    }
    Button& pause_button(test::Probe*& probe) {
        probe = &world_.create_object("Probe").add_component<test::Probe>();
        Button& pause = world_.create_object("PauseButton").add_component<Button>();
        Binding ping;
        ping.target = &probe->object();
        ping.target_class = &Component::class_info_of<test::Probe>();
        ping.operation = ping.target_class->find_method("ping");
        pause.on_click.push_back(ping);
        return pause;
    }
    const Touch* finger(int id) {
        for (const Touch& t : world_.input().touches()) {
            if (t.finger_id == id) return &t;
        }
        return nullptr;
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<DesktopInput> input_;
    av::app::StandaloneWorld world_;
};

TEST_F(DesktopInputTest, TheMouseIsFingerZeroWithTheOriginAtTheLowerLeft) {
    const glm::ivec2 size = window_->drawable_size();
    ASSERT_EQ(size, glm::ivec2(1280, 720));
    mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    world_.step(1.0f / 60.0f);
    ASSERT_NE(finger(0), nullptr);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(finger(0)->position, glm::vec2(100, 700));
    world_.step(1.0f / 60.0f);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Stationary);
    mouse(SDL_MOUSEMOTION, 110, 30);
    world_.step(1.0f / 60.0f);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Moved);
    mouse(SDL_MOUSEBUTTONUP, 110, 30);
    world_.step(1.0f / 60.0f);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Ended);
    world_.step(1.0f / 60.0f);
    EXPECT_EQ(world_.input().touch_count(), 0);
}

TEST_F(DesktopInputTest, EscapeIsTheBackKeyForOneFrame) {
    key(SDLK_ESCAPE, true);
    world_.step(1.0f / 60.0f);
    EXPECT_TRUE(world_.input().back_pressed());
    world_.step(1.0f / 60.0f);
    EXPECT_FALSE(world_.input().back_pressed());
}

TEST_F(DesktopInputTest, ArrowKeysHoldAVirtualFingerOnTheStick) {
    SceneObject& stick = world_.create_object("JoyStick");
    stick.add_component<StickStandIn>();
    stick.add_component<ScreenTexture>().rect = {1000, 80, 160, 160};
    key(SDLK_RIGHT, true);
    key(SDLK_w, true);
    world_.step(1.0f / 60.0f);
    const Touch* t = finger(DesktopInput::kStickFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, glm::vec2(1040, 120));  // the rest point: the corner plus the travel
    for (int i = 0; i < 30; ++i) world_.step(1.0f / 60.0f);
    t = finger(DesktopInput::kStickFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, glm::vec2(1080, 160));  // fully out to the right and up
    EXPECT_FLOAT_EQ(world_.input().axis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(world_.input().axis("Vertical"), 1.0f);
    key(SDLK_RIGHT, false);
    key(SDLK_w, false);
    for (int i = 0; i < 30 && finger(DesktopInput::kStickFinger) && finger(DesktopInput::kStickFinger)->phase != TouchPhase::Ended; ++i) {
        world_.step(1.0f / 60.0f);
    }
    ASSERT_NE(finger(DesktopInput::kStickFinger), nullptr);
    EXPECT_EQ(finger(DesktopInput::kStickFinger)->phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(world_.input().axis("Horizontal"), 0.0f);
}

TEST_F(DesktopInputTest, PageUpMovesTheThrottleAndABoundKeyClicksItsButton) {
    SceneObject& throttle = world_.create_object("Throttle");
    Slider& slider = world_.create_object("Bar", &throttle).add_component<Slider>();
    key(SDLK_PAGEUP, true);
    for (int i = 0; i < 30; ++i) world_.step(1.0f / 60.0f);  // half a second of a one-second range
    key(SDLK_PAGEUP, false);
    world_.step(1.0f / 60.0f);
    EXPECT_NEAR(slider.value(), 0.5f, 0.02f);

    test::Probe* probe = nullptr;
    Button& pause = pause_button(probe);
    key(SDLK_p, true);
    world_.step(1.0f / 60.0f);
    EXPECT_TRUE(pause.is_pressed());
    key(SDLK_p, false);
    world_.step(1.0f / 60.0f);
    EXPECT_FALSE(pause.is_pressed());
    EXPECT_EQ(probe->pings, 1);
}

// The settings page waiting for a new key: the key shows as pressed and
// clicks nothing; Escape stays the back key; without a capture the next key works again.
TEST_F(DesktopInputTest, AKeyTheGameCapturesShowsAsPressedAndWorksNothing) {
    test::Probe* probe = nullptr;
    Button& pause = pause_button(probe);
    SceneObject& capturer = world_.create_object("Capturer");
    capturer.add_component<KeyCapturer>();
    world_.step(1.0f / 60.0f);
    key(SDLK_p, true);
    key(SDLK_ESCAPE, true);
    world_.step(1.0f / 60.0f);
    EXPECT_EQ(world_.input().key_pressed(), "P");
    EXPECT_TRUE(world_.input().back_pressed());
    EXPECT_FALSE(pause.is_pressed());
    key(SDLK_p, false);
    capturer.set_active(false);
    world_.step(1.0f / 60.0f);
    EXPECT_EQ(world_.input().key_pressed(), "");
    EXPECT_EQ(probe->pings, 0);
    key(SDLK_p, true);
    key(SDLK_p, false);
    world_.step(1.0f / 60.0f);
    EXPECT_EQ(probe->pings, 1);
}

// The names the settings keep are the keyboard's own: each goes to a key and
// back unchanged, and Escape, which is always the back key, is none of them.
TEST(KeyNames, EveryBindableNameIsAKeyOfTheKeyboard) {
    ASSERT_FALSE(bindable_keys().empty());
    for (const std::string& name : bindable_keys()) {
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        EXPECT_NE(key, SDLK_UNKNOWN) << name;
        EXPECT_EQ(SDL_GetKeyName(key), name) << name;
    }
    for (const char* name : {"Escape", "AC Back", "", "F0", "F13", "F01", "a", "Keypad 10", "CapsLock", "Up "}) {
        EXPECT_FALSE(is_bindable_key(name)) << name;
    }
}

}  // namespace
}  // namespace av
