// The simulated ads in a window, as the player meets them: a shown ad is
// drawn over the game, a click on a full-screen ad's close control closes it
// and the game hears of it on the main loop, and while it is on screen the
// mouse and the keys do not reach the game's controls underneath. Runs on a
// hidden window (SDL's offscreen driver where there is no display).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/services.h"
#include "app/ad_overlay.h"
#include "app/screenshot.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "platform/window/window.h"
#include "tests/platform/core/probe.h"
#include "tests/support/hidden_window.h"

namespace av {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() : window_(test_support::open_hidden_window()) {
        world_.screen() = {1280, 720};
        renderer_ = std::make_unique<Renderer>();
        renderer_->use_offscreen_target(true);
        input_ = std::make_unique<DesktopInput>(*window_, DesktopControls{});
        input_->set_key_bindings({{"P", KeyControl::Button, "PauseButton"}});
        world_.add_system(SystemSlot::Input, *input_);
        world_.add_system(SystemSlot::Render, *renderer_);
        overlay_ = std::make_unique<app::AdOverlay>(*renderer_, input_.get());
    }
    ~AdOverlayTest() override {
        overlay_.reset();
        world_.remove_system(*renderer_);
        world_.remove_system(*input_);
        world_.clear_scene();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_.step(kFrame);
    }

    /// A game button over the whole screen whose click pings the probe.
    Button& game_button(const std::string& name) {
        SceneObject& o = world_.create_object(name);
        auto& r = o.add_component<UiRect>();
        r.anchor_min = {0, 0};
        r.anchor_max = {1, 1};
        Button& b = o.add_component<Button>();
        Binding ping;
        ping.target = &probe_.object();
        ping.target_class = &Component::class_info_of<test::Probe>();
        ping.operation = ping.target_class->find_method("ping");
        b.on_click.push_back(ping);
        return b;
    }

    /// A left click at a screen point (origin lower-left), one frame down, one up.
    void click(glm::vec2 at) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = 720 - static_cast<int>(at.y);
            input_->handle(e);
            frames(1);
        }
    }

    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input_->handle(e);
    }

    /// An AdMob interstitial on screen; `closed` counts its closed events on the main loop.
    std::unique_ptr<AdMobInterstitial> shown_interstitial(int& closed) {
        auto ad = world_.ads().admob().create_interstitial(std::string("ca-interstitial"));
        ad->on_ad_closed().subscribe([this, &closed] {
            world_.ads().main_loop().post([this, &closed] {
                EXPECT_EQ(std::this_thread::get_id(), main_thread_);
                ++closed;
            });
        });
        ad->load_ad({});
        frames(40);
        ad->show();
        frames(1);
        return ad;
    }

    SimulatedAdNetworks& ads() { return dynamic_cast<SimulatedAdNetworks&>(world_.ads()); }
    const AdOverlayItem& shown() {
        layout_ = layout_ad_overlay(ads().ads(), world_.screen());
        return *layout_.full_screen();
    }

    std::array<int, 3> pixel(const std::vector<std::uint8_t>& rgba, glm::vec2 at) const {
        // Rows come from the top; `at` is from the lower-left.
        const std::size_t i = (static_cast<std::size_t>(719 - static_cast<int>(at.y)) * 1280 + static_cast<std::size_t>(at.x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<Window> window_;
    av::app::StandaloneWorld world_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<app::AdOverlay> overlay_;
    AdOverlayLayout layout_;
    test::Probe& probe_ = world_.create_object("Probe").add_component<test::Probe>();
    const std::thread::id main_thread_ = std::this_thread::get_id();
};

TEST_F(AdOverlayTest, ShownAdsAreDrawnOverTheGame) {
    auto banner = world_.ads().admob().create_banner_view(std::string("ca-banner"), AdMobSize::banner(), AdMobPosition::Top);
    banner->load_ad({});
    frames(1);
    const std::vector<std::uint8_t> before = renderer_->read_pixels();
    frames(40);
    std::vector<std::uint8_t> rgba = renderer_->read_pixels();
    ASSERT_EQ(rgba.size(), 1280u * 720u * 4u);
    // The standard banner, 320 × 50 centred at the top: its paper inside, the game beside it.
    for (const int channel : pixel(rgba, {790, 700})) EXPECT_GT(channel, 230);
    EXPECT_EQ(pixel(rgba, {470, 700}), pixel(before, {470, 700}));
    EXPECT_NE(pixel(rgba, {790, 700}), pixel(before, {790, 700}));

    int closed = 0;
    const auto interstitial = shown_interstitial(closed);
    rgba = renderer_->read_pixels();
    // AEROVELT_KEEP_AD_PICTURE=FILE keeps the frame to look at.
    if (const char* keep = std::getenv("AEROVELT_KEEP_AD_PICTURE")) app::write_png(keep, 1280, 720, rgba);
    // The backdrop hides the banner; the close control stands out on it.
    const std::array<int, 3> backdrop = pixel(rgba, {640, 700});
    EXPECT_LT(backdrop[0] + backdrop[1] + backdrop[2], 90);
    const ScreenRectangle& control = shown().control;
    const std::array<int, 3> on_control = pixel(rgba, {control.x + 6, control.y + control.height * 0.5f});
    EXPECT_GT(on_control[0] + on_control[1] + on_control[2], 600);
}

TEST_F(AdOverlayTest, AClickOnTheCloseControlClosesTheAdAndTheGameHearsOfItOnTheMainLoop) {
    game_button("Play");
    int closed = 0;
    const auto interstitial = shown_interstitial(closed);
    const ScreenRectangle control = shown().control;
    click({control.x + control.width * 0.5f, control.y + control.height * 0.5f});
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ads().visible().empty());
    EXPECT_EQ(probe_.pings, 0);  // the click was the ad's
    click({640, 360});
    EXPECT_EQ(probe_.pings, 1);  // with the ad gone, the game's again
}

TEST_F(AdOverlayTest, WhileAFullScreenAdIsShownTheGameGetsNoClicksKeysOrBackKey) {
    game_button("PauseButton");
    int closed = 0;
    const auto interstitial = shown_interstitial(closed);
    click({640, 360});
    key(SDLK_p, true);
    frames(1);
    key(SDLK_p, false);
    frames(2);
    EXPECT_EQ(probe_.pings, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ads().visible(), std::vector<std::string>{"admob.interstitial"});

    key(SDLK_ESCAPE, true);
    frames(1);
    EXPECT_FALSE(world_.input().back_pressed());
    frames(1);
    EXPECT_EQ(closed, 1);  // the back key closed the ad instead
}

}  // namespace
}  // namespace av
