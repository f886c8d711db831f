#include "app/window_mode.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "web/page_hooks.h"
#endif

#include "app/window_session.h"
#include "platform/audio/openal_audio_engine.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/net/network_http_client.h"
#include "platform/scenes/settings.h"

namespace av::app {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr double kLongestFrame = 0.1;  // seconds; a stall (a drag of the window) counts as no more

bool has_display() {
#ifdef __EMSCRIPTEN__
    return true;  // the page
#else
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#endif
}


/// One frame of play after another: events, the world's step, the swap and
/// the pacing. frame() is false once the player or the game closes it.
class PlayLoop {
public:
    PlayLoop(std::unique_ptr<WindowSession> session, bool frame_cap)
        : session_(std::move(session)), frame_cap_(frame_cap), last_(SDL_GetPerformanceCounter()) {
        SDL_EnableScreenSaver();
    }
    ~PlayLoop() { SDL_EnableScreenSaver(); }

    bool frame() {
        World& world = session_->world();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!session_->window().handle(event)) session_->input()->handle(event);
        }
        if (session_->window().close_requested() || world.device().quit_requested()) return false;

        const glm::ivec2 size = session_->window().drawable_size();
        if (size.x > 0 && size.y > 0) world.screen() = {size.x, size.y};
        if (world.device().screen_kept_on() != screen_kept_on_) {
            screen_kept_on_ = world.device().screen_kept_on();
            screen_kept_on_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        world.step(static_cast<float>(frame_seconds_));
        session_->window().swap();

        // Vsync paces most displays; the frame-rate request caps faster ones
        // and drivers without vsync.
        const int rate = world.device().requested_frame_rate() > 0 ? world.device().requested_frame_rate() : kDefaultFrameRate;
        const double target = 1.0 / rate;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / ticks_per_second_;
        if (frame_cap_ && elapsed + 0.001 < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        const Uint64 now = SDL_GetPerformanceCounter();
        frame_seconds_ = std::min(static_cast<double>(now - last_) / ticks_per_second_, kLongestFrame);
        last_ = now;
        return true;
    }

private:
    std::unique_ptr<WindowSession> session_;
    const bool frame_cap_;
    const double ticks_per_second_ = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last_;
    double frame_seconds_ = 1.0 / kDefaultFrameRate;
    bool screen_kept_on_ = false;
};

}  // namespace

int run_window(const std::string& scene, std::unique_ptr<Prefs> prefs, bool frame_cap) {
    if (!has_display()) {
        std::cerr << "aerovelt: no display to open a window on (DISPLAY is not set); try --headless or --screenshot\n";
        return 2;
    }
    log().set_echo(&std::cout);
    std::unique_ptr<WindowSession> session;
    try {
        WindowOptions options;
        options.vsync = frame_cap;
        session = std::make_unique<WindowSession>(std::move(prefs), options, true);
    } catch (const WindowError& e) {
        std::cerr << "aerovelt: cannot open the game window: " << e.what() << '\n';
        return 2;
    }
    const std::string driver = session->window().video_driver();
    if (driver == "offscreen" || driver == "dummy") {
        std::cerr << "aerovelt: SDL found no display (video driver \"" << driver << "\"); try --headless or --screenshot\n";
        return 2;
    }
    World& world = session->world();
    world.set_http(make_network_http_client({settings().download_timeout_seconds, 64 * 1024}));
    world.device().set_headless(false);
    // Before the first scene, so that its sources are made on the sounding engine.
    world.set_audio(make_audio_engine(true));
    if (auto* sound = dynamic_cast<WorldSystem*>(&world.audio())) world.add_system(*sound);
    if (const std::string error = session->load_first_scene(scene); !error.empty()) {
        std::cerr << "aerovelt: cannot load the first scene: " << error << '\n';
        return 2;
    }

#ifdef __EMSCRIPTEN__
    // The browser calls each frame (requestAnimationFrame, which paces it) and
    // owns the loop from here: run_window never returns, and the game lives as
    // long as the page.
    expose_to_page(*session);
    auto* loop = new PlayLoop(std::move(session), false);
    emscripten_set_main_loop_arg([](void* p) { static_cast<PlayLoop*>(p)->frame(); }, loop, 0, true);
#else
    PlayLoop loop(std::move(session), frame_cap);
    while (loop.frame()) {
    }
#endif
    return 0;
}

}  // namespace av::app
