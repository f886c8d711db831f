#pragma once
// One scenario file (its format is in the README) played on a runtime that
// the caller owns: the headless runner gives it a bare runtime, the
// screenshot mode one with a window and a renderer. The file's setup (store,
// clock, screen, canned downloads, simulated ads, first scene) and its steps
// are the same for both.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/paths.h"
#include "app/scenario/pilot.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_pointer.h"

namespace av {
class Button;
class SimulatedAdNetworks;
}  // namespace av

namespace av::app {

class Runtime;

/// The scenario file at `path` as JSON; throws ScenarioError when it cannot
/// be read or is not JSON.
nlohmann::json read_scenario_file(const std::string& path);

/// Runs `body`, turning a fault of the scenario file (ScenarioError, or a
/// JSON value of the wrong type) into one line "scenario PATH: ..." on `out`
/// and exit code 2.
int guard_scenario(const std::string& path, std::ostream& out, const std::function<int()>& body);

class Scenario {
public:
    /// Called with the number of frames run before it (0 for the first frame).
    struct FrameHooks {
        std::function<void(long)> before;
        std::function<void(long)> after;
    };

    /// `doc` must outlive the scenario. With `progress`, a flight line (time,
    /// height, speed, checkpoints) is printed every two seconds of frame time
    /// while an aircraft flies.
    Scenario(const nlohmann::json& doc, std::ostream& out, bool progress = false);
    ~Scenario();

    /// The preference store the file starts from: its "prefs" written into
    /// the file at `prefs_path`, or into a store in memory.
    std::unique_ptr<Prefs> make_prefs(const std::optional<std::string>& prefs_path) const;
    /// Sets up `runtime`'s world as the file says and loads its first scene.
    /// `runtime` must outlive the scenario.
    void start(Runtime& runtime);
    /// Before start: the screen to use instead of the file's "screen" (the
    /// screenshot mode's --size).
    void set_screen(Screen screen) { screen_override_ = screen; }
    void set_frame_hooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    /// Runs every step (after start).
    void run_steps();
    /// One frame of frame time, with no input of its own; the clock runs with it.
    void frame();
    long frames_run() const { return frames_run_; }
    double frame_time() const { return frame_time_; }
    /// The frame running now had its touches routed to the UI as well (a "touch" step).
    bool touches_routed_to_ui() const { return touches_to_ui_; }
    /// Prints the outcome ("N passed, M failed") and returns the exit code:
    /// 0 when every expectation held, 1 when one failed.
    int finish();

private:
    struct Verb;
    static const std::vector<Verb>& verbs();

    void configure(World& world);
    /// The frames that `seconds` of frame time take; throws ScenarioError beyond a step's limit.
    long frame_count(double seconds) const;
    void frames_for(double seconds);
    void report(bool ok, const std::string& path, const nlohmann::json& expected, const nlohmann::json& actual);
    bool all_hold(const nlohmann::json& conditions);
    Button& button_at(const std::string& path);
    void run_step(const nlohmann::json& step);
    void print_progress(World& world);
    void fly(const nlohmann::json& to, double radius, double within);
    void call(const nlohmann::json& what, const nlohmann::json& args);

    const nlohmann::json& doc_;
    std::ostream& out_;
    Runtime* runtime_ = nullptr;
    std::unique_ptr<Paths> paths_;
    SimulatedAdNetworks* ads_ = nullptr;  // owned by the world
    StickPilot pilot_;
    UiPointerRouter ui_pointer_;
    FrameHooks hooks_;
    std::optional<Screen> screen_override_;
    double frame_time_ = 1.0 / 60.0;
    double clock_carry_ = 0.0;
    bool progress_ = false;
    bool touches_to_ui_ = false;
    double elapsed_ = 0.0;
    double next_progress_ = 2.0;
    long frames_run_ = 0;
    std::size_t log_start_ = 0;
    std::size_t step_number_ = 0;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace av::app
