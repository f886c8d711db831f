/*
 * Renders one frame of a scene, a scenario or a replay to a PNG and returns the process exit code.
 * run_screenshot checks the options and picks the mode; each mode opens a WindowSession, wraps it
 * in a FrameCapture, aims that at a frame index and runs the frames, with drawing on for the aimed
 * one alone. FrameCapture's before and after must surround each step: the first switches drawing,
 * the second reads the pixels. The PNG is written last, so a failure on the way returns 2 without
 * an image.
 */
#include "app/screenshot.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/graphics_settings.h"
#include "app/audio_out.h"
#include "app/replay/replay_player.h"
#include "app/scenario/scenario.h"
#include "platform/log/printable.h"
#include "app/window_session.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_file.h"
#include "platform/window/cores.h"

// Compiled here with internal linkage, as the decoders are.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace av::app {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrameTime = 1.0 / 60.0;
// The largest image a scenario's screen may ask for, per side (a GL
// renderbuffer's usual limit; the pixels are held twice in memory).
constexpr int kLargestSide = 8192;

/// No display: SDL's offscreen driver (which has OpenGL) rather than whatever
/// it would try first. No sound either way.
void choose_drivers() {
    // The last argument 0 keeps a value already in the environment, so a driver the caller has
    // chosen wins over these.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

/// The frames that run `at` seconds of `frame_time` (at least one).
long frames_for(double at, double frame_time) { return std::max(1L, std::lround(at / frame_time)); }

/// Draws only the frame to be kept (drawing every frame would be slow on a
/// software renderer) into an offscreen image, and keeps its pixels.
class FrameCapture {
public:
    // Drawing starts switched off and target_ at -1, an index no frame has, so nothing is drawn or
    // kept until aim_at is called. The session must outlive the capture, which holds references to
    // it and to its renderer.
    explicit FrameCapture(WindowSession& session) : session_(session), renderer_(session.renderer()) {
        renderer_.use_offscreen_target(true);
        renderer_.set_drawing(false);
    }

    /// The frame to keep, counted from 0.
    void aim_at(long frame) { target_ = frame; }
    void before(long frame) { renderer_.set_drawing(frame == target_); }
    void after(long frame) {
        // Pixels and scene name are taken right after the aimed frame, because a later step could
        // change both.
        if (frame != target_) return;
        pixels_ = renderer_.read_pixels();
        scene_ = session_.runtime().scenes().current_name();
        renderer_.set_drawing(false);
    }
    // Empty pixels stand for "not yet", which is what shoot_scenario's closing loop waits on.
    bool taken() const { return !pixels_.empty(); }

    /// Writes the kept frame, taken after `frame_time` seconds per frame, and
    /// says so in one line; false (with one line) when it cannot.
    bool write(const std::string& file, double frame_time) const {
        if (!write_png(file, renderer_.frame_width(), renderer_.frame_height(), pixels_)) {
            std::cerr << "aerovelt: cannot write the screenshot to " << file << '\n';
            return false;
        }
        // target_ counts from 0, hence the + 1: index 149 at 1/60 s a frame is reported as 150 /
        // 60 = 2.5 s.
        std::cout << "aerovelt: " << file << ": " << renderer_.frame_width() << "x" << renderer_.frame_height()
                  << ", scene " << scene_ << " after " << static_cast<double>(target_ + 1) * frame_time << " s ("
                  << session_.window().video_driver() << ")\n";
        return true;
    }

private:
    WindowSession& session_;
    Renderer& renderer_;
    long target_ = -1;
    std::vector<std::uint8_t> pixels_;
    std::string scene_;
};

// Returns null, after printing why, when the window cannot be opened; callers turn that into exit
// code 2. A null `prefs` is passed on as it is.
std::unique_ptr<WindowSession> open_session(std::unique_ptr<Prefs> prefs, std::optional<GraphicsPreset> preset,
                                            Screen screen = {kWidth, kHeight}) {
    try {
        auto session = std::make_unique<WindowSession>(std::move(prefs), WindowOptions{"Aerovelt", kWidth, kHeight, true, false}, false);
        // The window keeps 1280 x 720 whatever is asked for; only the world's screen takes the
        // requested size.
        session->world().screen() = screen;
        // Without a preset the renderer keeps the quality it started with, so neither the stored
        // preference nor the number of cores affects the image.
        if (preset) {
            session->renderer().set_quality(draw_quality_of(
                resolve_graphics_preset(session->world().prefs(), preset, session->renderer().identity(), usable_cores())));
        }
        return session;
    } catch (const WindowError& e) {
        std::cerr << "aerovelt: cannot open a window for the screenshot: " << e.what() << '\n';
        return nullptr;
    }
}

// The recording of the mix when --audio-out asks for one; `failed` when it was asked for and cannot be had.
std::unique_ptr<AudioOut> record_sound(World& world, const std::string& file, bool& failed) {
    // A null result has two meanings, which `failed` tells apart: no file was asked for (false),
    // or attaching failed (true).
    failed = false;
    if (file.empty()) return nullptr;
    std::string error;
    auto sound = AudioOut::attach(world, file, error);
    if (!sound) {
        std::cerr << "aerovelt: " << error << '\n';
        failed = true;
    }
    return sound;
}

/// The screen --size asks for, or none.
std::optional<Screen> screen_of(const ScreenshotOptions& o) {
    if (!o.size) return std::nullopt;
    return Screen{o.size->x, o.size->y};
}

// Steps the world directly, with no scenario around it, so this function calls the capture and the
// sound recording itself on each frame.
int shoot_scene(const ScreenshotOptions& o) {
    const std::unique_ptr<WindowSession> session = open_session(o.prefs_path ? open_prefs_file(*o.prefs_path) : nullptr,
                                                                 o.preset, screen_of(o).value_or(Screen{kWidth, kHeight}));
    if (!session) return 2;
    bool failed = false;
    // Attached before the first scene loads, so that the scene's sound sources are made on the
    // recording engine.
    const std::unique_ptr<AudioOut> sound = record_sound(session->world(), o.audio_out, failed);
    if (failed) return 2;
    FrameCapture capture(*session);
    if (const std::string error = session->load_first_scene(o.scene); !error.empty()) {
        std::cerr << "aerovelt: cannot load the first scene: " << error << '\n';
        return 2;
    }
    // Without --at this is one frame: 0 s rounds to 0 frames and is raised to 1. With 2.5 s it is
    // 150 frames, and index 149 is kept.
    const long frames = frames_for(o.at.value_or(0.0), kFrameTime);
    capture.aim_at(frames - 1);
    for (long i = 0; i < frames; ++i) {
        capture.before(i);
        session->world().step(static_cast<float>(kFrameTime));
        if (sound) sound->frame(kFrameTime);
        capture.after(i);
    }
    // The recording is completed before the image is written, so a sound failure leaves no PNG.
    if (sound && !sound->finish(std::cout, std::cerr)) return 2;
    return capture.write(o.file, kFrameTime) ? 0 : 2;
}

// A ScenarioError thrown in this body, by the file or by the screen check below, is printed by
// guard_scenario as one line and becomes exit code 2.
int shoot_scenario(const ScreenshotOptions& o) {
    return guard_scenario(o.scenario_file, std::cout, [&] {
        const nlohmann::json doc = read_scenario_file(o.scenario_file);
        Scenario scenario(doc, std::cout);
        // The session goes before the scenario, which only points into its world.
        const std::unique_ptr<WindowSession> session = open_session(scenario.make_prefs(o.prefs_path), o.preset);
        if (!session) return 2;
        bool failed = false;
        const std::unique_ptr<AudioOut> sound = record_sound(session->world(), o.audio_out, failed);
        if (failed) return 2;
        FrameCapture capture(*session);
        // Must come before start, which sets up the screen and would otherwise use the file's.
        if (const std::optional<Screen> screen = screen_of(o)) scenario.set_screen(*screen);
        // The scenario runs its own frames, so capture and sound follow through hooks. They take
        // locals by reference and are valid only inside this body.
        scenario.set_frame_hooks({[&](long i) { capture.before(i); }, [&](long i) {
                                      if (sound) sound->frame(scenario.frame_time());
                                      capture.after(i);
                                  }});
        scenario.start(session->runtime());
        // Checked only after start, because the file's "screen" reaches the world there;
        // run_screenshot has already checked --size.
        const Screen& screen = session->world().screen();
        if (screen.width > kLargestSide || screen.height > kLargestSide) {
            throw ScenarioError("\"screen\" " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                " is larger than a screenshot can be (at most " + std::to_string(kLargestSide) +
                                " pixels a side)");
        }
        // The kept frame may fall in the middle of the steps: 2 s at 1/60 s is index 119. The
        // remaining steps still run, so the exit code covers all expectations.
        if (o.at) capture.aim_at(frames_for(*o.at, scenario.frame_time()) - 1);
        scenario.run_steps();
        // Without --at the target stays -1 while the steps run, so none of their frames is drawn.
        // Hooks get the number of frames run before, so after 300 frames the next one has index
        // 300, and the loop below runs just that one. With --at the same loop runs on, without
        // input, until the aimed frame is reached.
        if (!o.at) capture.aim_at(scenario.frames_run());
        while (!capture.taken()) scenario.frame();
        const int code = scenario.finish();
        if (sound && !sound->finish(std::cout, std::cerr)) return 2;
        // A failed expectation still gives an image, with code 1; only a failed write turns the
        // code into 2.
        return capture.write(o.file, scenario.frame_time()) ? code : 2;
    });
}

// Plays the recording frame by frame with its own frame times, which may differ, so the frame to
// keep is found by adding them up instead of dividing by a fixed one.
int shoot_replay(const ScreenshotOptions& o) {
    std::string error;
    const std::optional<Replay> replay = read_replay_file(o.replay_file, error);
    if (!replay) {
        std::cerr << "aerovelt: replay " << excerpt(escape_controls(o.replay_file), 200) << ": "
                  << excerpt(escape_controls(error), 300) << '\n';
        return 2;
    }
    // Checked before a window is opened, since the recording's header already gives the screen
    // size.
    if (replay->header.screen_width > kLargestSide || replay->header.screen_height > kLargestSide) {
        std::cerr << "aerovelt: replay " << excerpt(escape_controls(o.replay_file), 200) << ": its screen of "
                  << replay->header.screen_width << "x" << replay->header.screen_height
                  << " is larger than a screenshot can be (at most " << kLargestSide << " pixels a side)\n";
        return 2;
    }
    ReplayPlayer player(*replay);
    const std::unique_ptr<WindowSession> session = open_session(player.make_prefs(), o.preset);
    if (!session) return 2;
    session->stop_drawing_ads();
    FrameCapture capture(*session);
    if (const std::string e = player.start(session->runtime()); !e.empty()) {
        std::cerr << "aerovelt: replay " << excerpt(escape_controls(o.replay_file), 200) << ": " << e << '\n';
        return 2;
    }
    // The frames that reach `at` seconds of the recording, or all of them.
    long frames = 0;
    double seconds = 0.0;
    for (const ReplayFrame& f : replay->frames) {
        // Stops before the frame that would pass `at`, but takes at least one. With frames of 0.02
        // s and `at` 0.05, two are played: 0.04 s fits and 0.06 s does not. The 1e-9 keeps a frame
        // that ends exactly at `at` when the sum has a small rounding error.
        if (o.at && frames > 0 && seconds + f.seconds > *o.at + 1e-9) break;
        seconds += f.seconds;
        ++frames;
    }
    if (frames == 0) {
        std::cerr << "aerovelt: replay " << excerpt(escape_controls(o.replay_file), 200) << ": the recording holds no frame\n";
        return 2;
    }
    capture.aim_at(frames - 1);
    ReplayView view;
    view.camera = o.camera;
    for (long i = 0; i < frames; ++i) {
        capture.before(i);
        // The view is aimed before the step because the frame is drawn during it.
        view.aim(session->world(), session->renderer());
        player.step(session->world());
        capture.after(i);
    }
    // Passes the mean frame time, since write multiplies it by the number of frames and so reports
    // the played seconds.
    return capture.write(o.file, seconds / static_cast<double>(frames)) ? 0 : 2;
}

}  // namespace

bool write_png(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Four bytes a pixel: 1280 x 720 needs 3,686,400. A buffer of another length is refused, as
    // the encoder would read by width and height alone. The casts come before the products so that
    // these are not computed in int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

int run_screenshot(const ScreenshotOptions& options) {
    // The drivers are chosen first because SDL reads these variables when it starts, which happens
    // when a session opens.
    choose_drivers();
    log().set_echo(&std::cout);
    if (options.size && (options.size->x > kLargestSide || options.size->y > kLargestSide)) {
        std::cerr << "aerovelt: --size " << options.size->x << "x" << options.size->y
                  << " is larger than a screenshot can be (at most " << kLargestSide << " pixels a side)\n";
        return 2;
    }
    // A replay takes precedence over a scenario, and a scenario over a plain scene.
    if (!options.replay_file.empty()) return shoot_replay(options);
    return options.scenario_file.empty() ? shoot_scene(options) : shoot_scenario(options);
}

}  // namespace av::app
