#include "app/window_mode.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "web/page_hooks.h"
#endif

#include "app/audio_out.h"
#include "app/replay/flight_recorder.h"
#include "app/replay/ghost_source.h"
#include "app/replay/replay_launcher.h"
#include "app/scenario/paths.h"
#include "app/services.h"
#include "app/settings_applier.h"
#include "app/window_session.h"
#include "game/level_play/hud/FlightStory.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace av::app {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr double kLongestFrame = 0.1;  // seconds; a stall (a drag of the window) counts as no more
constexpr double kFieldValuesAfter = 1.0;  // seconds of the first scene before --set values are set

bool has_display() {
#ifdef __EMSCRIPTEN__
    return true;  // the page
#else
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#endif
}

/// One frame of play after another: events, the world's step, the flight and
/// sound recordings, the --set values, the swap and the pacing.
class PlayLoop {
public:
    PlayLoop(std::unique_ptr<WindowSession> session, SettingsApplier settings, std::unique_ptr<AudioOut> recording,
             const WindowRun& run, bool frame_cap)
        : session_(std::move(session)),
          settings_(settings),
          recording_(std::move(recording)),
          field_values_(run.field_values),
          field_values_set_(run.field_values.empty()),
          frame_cap_(frame_cap),
          paths_(session_->world(), session_->runtime().scenes()),
          last_(SDL_GetPerformanceCounter()) {
        if (!run.replays_folder.empty()) {
            ghosts_.emplace(GhostSource::best_runs_in(run.replays_folder));
            flights_.emplace(FlightRecorder::in_folder(run.replays_folder));
            session_->input()->set_press_listener([this](const ControlPress& press) { flights_->add_press(press); });
        }
        SDL_EnableScreenSaver();
    }

    /// Runs one frame; the exit code once the player or the game ends the run.
    std::optional<int> frame() {
        World& world = session_->world();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!session_->window().handle(event)) session_->input()->handle(event);
        }
        if (session_->window().close_requested() || world.device().quit_requested()) return finish();

        const glm::ivec2 size = session_->window().drawable_size();
        if (size.x > 0 && size.y > 0) world.screen() = {size.x, size.y};
        settings_.apply();
        if (world.device().screen_kept_on() != screen_kept_on_) {
            screen_kept_on_ = world.device().screen_kept_on();
            screen_kept_on_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        if (flights_) flights_->before_frame(world);
        if (ghosts_) ghosts_->before_frame(world);
        world.step(static_cast<float>(frame_seconds_));
        // Every touch of the window reaches the UI as well (DesktopInput).
        if (flights_) flights_->after_frame(world, static_cast<float>(frame_seconds_), true);
        if (recording_) recording_->frame(frame_seconds_);
        if (std::exchange(FlightStory::replay_requested, false)) {
            if (flights_) flights_->close(world);  // a play-out under way ends here: the run just flown is the one played
            if (flights_ && !flights_->last_recording().empty()) {
                replays_.launch(flights_->last_recording());
            } else {
                log().write("REPLAY: no recorded run to play back");
            }
        }
        replays_.reap();
        session_->window().swap();
        played_ += frame_seconds_;
        if (!field_values_set_ && played_ >= kFieldValuesAfter) {
            field_values_set_ = true;
            try {
                for (const auto& [path, value] : field_values_) {
                    paths_.set(path, value);
                    log().write("APP: set " + path + " to " + value.dump());
                }
            } catch (const ScenarioError& e) {
                std::cerr << "aerovelt: --set: " << e.what() << '\n';
                finish();
                return 2;
            }
        }

        // Vsync paces most displays; the frame-rate request caps faster ones
        // and drivers without vsync.
        const int rate = world.device().requested_frame_rate() > 0 ? world.device().requested_frame_rate() : kDefaultFrameRate;
        const double target = 1.0 / rate;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / ticks_per_second_;
        if (frame_cap_ && elapsed + 0.001 < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        const Uint64 now = SDL_GetPerformanceCounter();
        frame_seconds_ = std::min(static_cast<double>(now - last_) / ticks_per_second_, kLongestFrame);
        last_ = now;
        return std::nullopt;
    }

    WindowSession& session() { return *session_; }

private:
    int finish() {
        SDL_EnableScreenSaver();
        if (flights_) flights_->close(session_->world());
        if (recording_ && !recording_->finish(std::cout, std::cerr)) return 2;
        return 0;
    }

    std::unique_ptr<WindowSession> session_;
    SettingsApplier settings_;  // refers to *session_, which stays where it is
    std::unique_ptr<AudioOut> recording_;
    const std::vector<std::pair<std::string, nlohmann::json>> field_values_;
    bool field_values_set_;
    const bool frame_cap_;
    const Paths paths_;
    const double ticks_per_second_ = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last_;
    double frame_seconds_ = 1.0 / kDefaultFrameRate;
    double played_ = 0.0;
    bool screen_kept_on_ = false;
    ReplayLauncher replays_;
    std::optional<FlightRecorder> flights_;
    std::optional<GhostSource> ghosts_;
};

}  // namespace

int run_window(const WindowRun& run, std::unique_ptr<Prefs> prefs) {
    const bool frame_cap = run.frame_cap;
    if (!has_display()) {
        std::cerr << "aerovelt: no display to open a window on (DISPLAY is not set); try --headless or --screenshot\n";
        return 2;
    }
    log().set_echo(&std::cout);
    std::unique_ptr<WindowSession> session;
    try {
        WindowOptions options = window_options_from(*prefs, run.size);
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
    SettingsApplier settings(*session, run.preset);
    install_network(world);
    world.device().set_headless(false);
    // Before the first scene, so that its sources are made on the sounding engine.
    std::unique_ptr<AudioOut> recording;
    if (!run.audio_out.empty()) {
        std::string error;
        recording = AudioOut::attach(world, run.audio_out, error);
        if (!recording) {
            std::cerr << "aerovelt: " << error << '\n';
            return 2;
        }
    } else {
        install_sound(world);
    }
    settings.apply();
    if (const std::string error = session->load_first_scene(run.scene); !error.empty()) {
        std::cerr << "aerovelt: cannot load the first scene: " << error << '\n';
        return 2;
    }

#ifdef __EMSCRIPTEN__
    // The browser calls each frame (requestAnimationFrame, which paces it) and
    // owns the loop from here: run_window does not return, and the game lives
    // as long as the page. When the game ends (the player quits), its progress
    // is saved and the page offers to start again.
    expose_to_page(*session);
    auto* loop = new PlayLoop(std::move(session), settings, std::move(recording), run, false);
    emscripten_set_main_loop_arg(
        [](void* p) {
            auto* loop = static_cast<PlayLoop*>(p);
            if (!loop->frame()) return;
            loop->session().world().prefs().save();
            emscripten_cancel_main_loop();
            EM_ASM({ if (Module.onGameEnd) Module.onGameEnd(); });
        },
        loop, 0, true);
    return 0;
#else
    PlayLoop loop(std::move(session), settings, std::move(recording), run, frame_cap);
    for (;;) {
        if (const std::optional<int> code = loop.frame()) return *code;
    }
#endif
}

}  // namespace av::app
