/*
 * Plays a recording in a window at a chosen speed, with pause, seeking and camera changes.
 * run_replay_window reads the file, opens a session on the recorded preferences and screen size,
 * loads the level and starts the ReplayWindow loop. Each pass of the loop takes the events, adds
 * the wall time since the last pass, scaled by the speed, to budget_, and plays the recorded
 * frames that fit in it. Frame lengths come from the recording, so the speed changes how many
 * frames a pass plays and not what each one simulates.
 */
#include "app/replay/replay_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/graphics_settings.h"
#include "app/replay/replay_mode.h"
#include "app/replay/replay_player.h"
#include "app/services.h"
#include "app/window_session.h"
#include "platform/device/device.h"
#include "platform/log/printable.h"
#include "platform/window/cores.h"
#include "platform/window/window.h"  // SDL events and timing, as the window mode uses them

namespace av::app {
namespace {

constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0};
constexpr double kSeekSeconds = 10.0;
constexpr double kLongestFrame = 0.1;  // seconds of the display; a stall counts as no more
// Bounds the simulation done between two looks at the events; time for further frames stays in the
// budget for the next pass.
constexpr int kMostFramesADisplayFrame = 32;

// Cuts to whole seconds and holds negatives at 0: 125.9 gives "2:05".
std::string clock_text(double seconds) {
    const long s = std::max(0L, static_cast<long>(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// The playback loop and its state. It holds the session and the player by reference, so both have
// to outlive it, and it expects a player whose start has succeeded.
class ReplayWindow {
public:
    ReplayWindow(WindowSession& session, ReplayPlayer& player, ReplayCamera camera)
        : session_(session), player_(player) {
        view_.camera = camera;
    }

    void run() {
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        for (;;) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (!session_.window().handle(event)) take(event);
            }
            if (session_.window().close_requested() || quit_) break;
            const Uint64 now = SDL_GetPerformanceCounter();
            // After a stall the wall time counts as 0.1 s at most, so at speed 4 a pass adds no
            // more than 0.4 s of playback.
            const double wall = std::min(static_cast<double>(now - last) / ticks, kLongestFrame);
            last = now;
            if (!paused_) budget_ += wall * kSpeeds[speed_];
            if (!play_due()) SDL_Delay(2);
            show_title();
            // Printed once when the end is reached; a seek back clears reported_, so the end is
            // checked again after the new run.
            if (player_.done() && !reported_) {
                budget_ = 0.0;
                reported_ = true;
                report_replay_end(session_.world(), player_, std::cout);
                std::cout.flush();
            }
        }
    }

private:
    void take(const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN) {
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: quit_ = true; break;
                case SDLK_SPACE:
                case SDLK_p: paused_ = !paused_; break;
                case SDLK_c: view_.next_camera(); redraw_ = true; break;
                case SDLK_LEFT: seek(player_.seconds() - kSeekSeconds); break;
                case SDLK_RIGHT: seek(player_.seconds() + kSeekSeconds); break;
                default:
                    // The key codes of 1 to 5 are consecutive, so the difference is an index into
                    // kSpeeds: key 3 gives 2, normal speed.
                    if (e.key.keysym.sym >= SDLK_1 && e.key.keysym.sym <= SDLK_5) speed_ = e.key.keysym.sym - SDLK_1;
                    break;
            }
        } else if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK)) {
            // SDL counts y downwards and drag wants it upwards, hence the sign.
            view_.drag({static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
            redraw_ = true;
        }
    }

    // Plays the recorded frames the playback clock has reached, drawing the
    // last; true when a frame was shown.
    bool play_due() {
        World& world = session_.world();
        Renderer& renderer = session_.renderer();
        int due = 0;
        double sum = 0.0;
        const auto& frames = player_.replay().frames;
        // Counts the whole frames that fit: a budget of 0.05 s with frames of 0.02 s takes two and
        // leaves 0.01 s for the next pass.
        for (std::size_t i = player_.frames_played(); i < frames.size() && due < kMostFramesADisplayFrame; ++i) {
            if (sum + frames[i].seconds > budget_) break;
            sum += frames[i].seconds;
            ++due;
        }
        if (due == 0) {
            if (!redraw_) return false;
            // A new view of a run that has not moved on: drawn again as it stands.
            redraw_ = false;
            view_.aim(world, renderer);
            renderer.render(world);
            session_.window().swap();
            return true;
        }
        budget_ -= sum;
        for (int i = 0; i < due; ++i) {
            // Drawing is on for the last due frame alone; the others are still simulated in full,
            // since later frames build on them.
            renderer.set_drawing(i == due - 1);
            view_.aim(world, renderer);
            player_.step(world);
        }
        renderer.set_drawing(true);
        session_.window().swap();
        return true;
    }

    // Plays on, or from the start, undrawn, to the frame that reaches `seconds`, and draws that one.
    void seek(double seconds) {
        World& world = session_.world();
        Renderer& renderer = session_.renderer();
        seconds = std::clamp(seconds, 0.0, player_.total_seconds());
        // The simulation runs forwards only, so an earlier time means a fresh start and playing up
        // to it.
        if (seconds < player_.seconds()) {
            if (const std::string e = player_.start(session_.runtime()); !e.empty()) {
                std::cerr << "aerovelt: replay: " << e << '\n';
                quit_ = true;
                return;
            }
            reported_ = false;
        }
        renderer.set_drawing(false);
        // Stops one frame short, so that the frame reaching the target is the one drawn: with 0.5
        // s frames a seek to 10 s plays undrawn up to 9.5 s.
        const auto& frames = player_.replay().frames;
        while (!player_.done() && player_.seconds() + frames[player_.frames_played()].seconds < seconds) player_.step(world);
        renderer.set_drawing(true);
        view_.aim(world, renderer);
        if (!player_.done()) {
            player_.step(world);
        } else {
            // With every frame played there is none left to draw by stepping, so the present state
            // is rendered.
            renderer.render(world);
        }
        session_.window().swap();
        // Playback goes on from the new place with no time owed from before the seek.
        budget_ = 0.0;
    }

    void show_title() {
        const std::string title = "Aerovelt replay \u00b7 " + player_.replay().header.level + " \u00b7 " +
                                  clock_text(player_.seconds()) + " / " + clock_text(player_.total_seconds()) + " \u00b7 " +
                                  speed_text() + " \u00b7 " + replay_camera_name(view_.camera) + (paused_ ? " \u00b7 paused" : "");
        if (title != title_) session_.window().set_title(title_ = title);
    }

    std::string speed_text() const {
        char text[16];
        std::snprintf(text, sizeof text, "%gx", kSpeeds[speed_]);
        return text;
    }

    WindowSession& session_;
    ReplayPlayer& player_;
    ReplayView view_;
    double budget_ = 0.0;  // playback seconds due and not yet played
    // Index into kSpeeds; 2 is normal speed.
    int speed_ = 2;
    bool paused_ = false;
    bool redraw_ = false;
    bool quit_ = false;
    bool reported_ = false;
    std::string title_;
};

}  // namespace

int run_replay_window(const ReplayWindowRun& run) {
    std::string error;
    const std::optional<Replay> replay = read_replay_file(run.file, error);
    if (!replay) {
        std::cerr << "aerovelt: replay " << excerpt(escape_controls(run.file), 200) << ": "
                  << excerpt(escape_controls(error), 300) << '\n';
        return 2;
    }
    // Tested after the file is read, so a bad recording is reported as such even without a
    // display.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        std::cerr << "aerovelt: no display to open a window on (DISPLAY is not set); try --replay FILE --headless\n";
        return 2;
    }
    ReplayPlayer player(*replay);
    std::unique_ptr<WindowSession> session;
    try {
        // The recorded screen's size: the UI lays out, and the touches land, as they did.
        WindowOptions options;
        options.width = replay->header.screen_width;
        options.height = replay->header.screen_height;
        session = std::make_unique<WindowSession>(player.make_prefs(), options, false);
        session->stop_drawing_ads();
    } catch (const WindowError& e) {
        std::cerr << "aerovelt: cannot open the game window: " << e.what() << '\n';
        return 2;
    }
    World& world = session->world();
    const GraphicsPreset preset = resolve_graphics_preset(world.prefs(), run.preset, session->renderer().identity(), usable_cores());
    session->renderer().set_quality(draw_quality_of(preset));
    world.device().set_headless(false);
    install_sound(world);
    // The level loads last, with drawing quality, device and sound already set up.
    if (const std::string e = player.start(session->runtime()); !e.empty()) {
        std::cerr << "aerovelt: replay " << excerpt(escape_controls(run.file), 200) << ": " << e << '\n';
        return 2;
    }
    ReplayWindow(*session, player, run.camera).run();
    return 0;
}

}  // namespace av::app
