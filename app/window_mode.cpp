#include "app/window_mode.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

#include "app/audio_out.h"
#include "app/graphics_settings.h"
#include "app/replay/flight_recorder.h"
#include "app/replay/ghost_source.h"
#include "app/replay/replay_launcher.h"
#include "app/scenario/paths.h"
#include "app/services.h"
#include "app/window_session.h"
#include "game/level_play/hud/FlightStory.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/window/drawing_threads.h"

namespace av::app {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr double kLongestFrame = 0.1;  // seconds; a stall (a drag of the window) counts as no more
constexpr double kFieldValuesAfter = 1.0;  // seconds of the first scene before --set values are set

bool has_display() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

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
        WindowOptions options;
        options.vsync = frame_cap;
        if (run.size) {
            options.width = run.size->x;
            options.height = run.size->y;
        }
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
    const GraphicsPreset preset = resolve_graphics_preset(world.prefs(), run.preset, session->renderer().software(), usable_cores());
    session->renderer().set_quality(draw_quality_of(preset));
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
    if (const std::string error = session->load_first_scene(run.scene); !error.empty()) {
        std::cerr << "aerovelt: cannot load the first scene: " << error << '\n';
        return 2;
    }

    const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double frame_seconds = 1.0 / kDefaultFrameRate;
    bool screen_kept_on = false;
    double played = 0.0;
    bool field_values_set = run.field_values.empty();
    const Paths paths(world, session->runtime().scenes());
    ReplayLauncher replays;
    std::optional<FlightRecorder> flights;
    std::optional<GhostSource> ghosts;
    if (!run.replays_folder.empty()) {
        ghosts.emplace(GhostSource::best_runs_in(run.replays_folder));
        flights.emplace(FlightRecorder::in_folder(run.replays_folder));
        session->input()->set_press_listener([&flights](const ControlPress& press) { flights->add_press(press); });
    }
    SDL_EnableScreenSaver();
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!session->window().handle(event)) session->input()->handle(event);
        }
        if (session->window().close_requested() || world.device().quit_requested()) break;

        const glm::ivec2 size = session->window().drawable_size();
        if (size.x > 0 && size.y > 0) world.screen() = {size.x, size.y};
        if (world.device().screen_kept_on() != screen_kept_on) {
            screen_kept_on = world.device().screen_kept_on();
            screen_kept_on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        if (flights) flights->before_frame(world);
        if (ghosts) ghosts->before_frame(world);
        world.step(static_cast<float>(frame_seconds));
        // Every touch of the window reaches the UI as well (DesktopInput).
        if (flights) flights->after_frame(world, static_cast<float>(frame_seconds), true);
        if (recording) recording->frame(frame_seconds);
        if (std::exchange(FlightStory::replay_requested, false)) {
            if (flights && !flights->last_recording().empty()) {
                replays.launch(flights->last_recording());
            } else {
                log().write("REPLAY: no recorded run to play back");
            }
        }
        replays.reap();
        session->window().swap();
        played += frame_seconds;
        if (!field_values_set && played >= kFieldValuesAfter) {
            field_values_set = true;
            try {
                for (const auto& [path, value] : run.field_values) {
                    paths.set(path, value);
                    log().write("APP: set " + path + " to " + value.dump());
                }
            } catch (const ScenarioError& e) {
                std::cerr << "aerovelt: --set: " << e.what() << '\n';
                return 2;
            }
        }

        // Vsync paces most displays; the frame-rate request caps faster ones
        // and drivers without vsync.
        const int rate = world.device().requested_frame_rate() > 0 ? world.device().requested_frame_rate() : kDefaultFrameRate;
        const double target = 1.0 / rate;
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks_per_second;
        if (frame_cap && elapsed + 0.001 < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        const Uint64 now = SDL_GetPerformanceCounter();
        frame_seconds = std::min(static_cast<double>(now - last) / ticks_per_second, kLongestFrame);
        last = now;
    }
    SDL_EnableScreenSaver();
    if (flights) flights->close(world);
    if (recording && !recording->finish(std::cout, std::cerr)) return 2;
    return 0;
}

}  // namespace av::app
