#include "app/replay/replay_mode.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/replay/flight_state.h"
#include "app/replay/replay_file.h"
#include "app/replay/telemetry.h"
#include "app/runtime.h"
#include "platform/device/clock.h"
#include "platform/input/input.h"
#include "platform/log/printable.h"
#include "platform/ui/ui_pointer.h"

namespace av::app {
namespace {

std::string position_text(const glm::dvec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    return text;
}

void apply(const ReplayFrame& frame, World& world, UiPointerRouter& ui) {
    Input& input = world.input();
    // As the window's input did it: the keys' controls, then the touches.
    for (const ControlPress& press : frame.presses) apply_control_press(world, press);
    if (frame.touches_to_ui) ui.route(world, frame.touches);
    input.set_touches(frame.touches);
    input.set_back_pressed(frame.back_pressed);
    for (const auto& [name, value] : frame.axes) input.set_axis(name, value);
    input.set_acceleration(frame.acceleration);
}

}  // namespace

int run_replay_headless(const std::string& path, const std::string& telemetry_csv, std::ostream& out, std::ostream& err) {
    const std::string where = "replay " + excerpt(escape_controls(path), 200) + ": ";
    std::string error;
    const std::optional<Replay> replay = read_replay_file(path, error);
    if (!replay) {
        err << "aerovelt: " << where << excerpt(escape_controls(error), 300) << '\n';
        return 2;
    }
    // A store in memory seeded from the recording: the player's own store is never read or written.
    auto prefs = std::make_unique<Prefs>();
    for (const auto& [key, value] : replay->header.prefs) {
        if (const int* i = std::get_if<int>(&value)) {
            prefs->set_int(key, *i);
        } else {
            prefs->set_string(key, std::get<std::string>(value));
        }
    }
    Runtime runtime(std::move(prefs));
    World& world = runtime.world();
    world.screen() = {replay->header.screen_width, replay->header.screen_height};
    world.clock().set_override(LocalDateTime(std::chrono::seconds(replay->header.clock_seconds)));
    if (!is_level_scene(replay->header.level)) {
        err << "aerovelt: " << where << "\"" << replay->header.level << "\" is not a level\n";
        return 2;
    }
    if (const std::string e = runtime.load_first_scene(replay->header.level); !e.empty()) {
        err << "aerovelt: " << where << "the level \"" << replay->header.level << "\" does not load: " << e << '\n';
        return 2;
    }
    TelemetryCsv telemetry;
    if (!telemetry_csv.empty() && !telemetry.open(telemetry_csv)) {
        err << "aerovelt: cannot write the telemetry file " << telemetry_csv << '\n';
        return 2;
    }

    UiPointerRouter ui;
    double seconds = 0.0;
    double clock_carry = 0.0;
    for (const ReplayFrame& frame : replay->frames) {
        apply(frame, world, ui);
        world.step(frame.seconds);
        world.input().clear_frame_events();
        seconds += frame.seconds;
        telemetry.row(seconds, sample_flight(world));
        // The clock runs with the frames in whole seconds, as in the recorded run.
        clock_carry += frame.seconds;
        if (clock_carry >= 1.0) {
            const double whole = std::floor(clock_carry);
            world.clock().advance(std::chrono::seconds(static_cast<long long>(whole)));
            clock_carry -= whole;
        }
    }
    if (!telemetry.close()) {
        err << "aerovelt: cannot write the telemetry file " << telemetry_csv << '\n';
        return 2;
    }

    const FlightOutcome outcome = flight_outcome().value_or(FlightOutcome::Unfinished);
    const FlightEnd now = flight_end(world, outcome, replay->frames.size(), seconds);
    char summary[160];
    std::snprintf(summary, sizeof summary, "%s after %.2f s, %u rings, at ", outcome_name(outcome),
                  seconds, now.rings);
    out << "replay: " << replay->header.level << " " << summary << position_text(now.position) << '\n';
    if (!replay->end) {
        out << "replay: the recording was cut short (no outcome recorded); replayed all of its " << replay->frames.size()
            << " frames\n";
        return 0;
    }
    const FlightEnd& recorded = *replay->end;
    if (outcome == recorded.outcome && now.state_checksum == recorded.state_checksum) {
        out << "replay: matches the recording\n";
        return 0;
    }
    std::snprintf(summary, sizeof summary, "%s after %.2f s, %u rings, at ", outcome_name(recorded.outcome),
                  recorded.seconds, recorded.rings);
    out << "replay: differs from the recording, which ended " << summary << position_text(recorded.position) << '\n';
    return 1;
}

}  // namespace av::app
