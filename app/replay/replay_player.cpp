/*
 * Drives a world through a recorded run, one recorded frame a call. A runtime is built on the
 * store from make_prefs, start puts the world into the recording's opening state and loads the
 * level, and step then feeds in one frame's input, ad events and time. next_ is both the index of
 * the frame to play and the count played, so start, step and the outcome check all depend on it.
 */
#include "app/replay/replay_player.h"

#include <chrono>
#include <cmath>

#include "app/replay/ad_facade_parts.h"
#include "app/replay/flight_state.h"
#include "app/runtime.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/registry.h"
#include "platform/device/clock.h"
#include "platform/input/input.h"

namespace av::app {
namespace {

void fill(Prefs& prefs, const PrefEntries& entries) {
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            prefs.set_int(key, *i);
        } else {
            prefs.set_string(key, std::get<std::string>(value));
        }
    }
}

}  // namespace

// Adds the frame times in the same order as step does, so seconds_ ends at this same sum after the
// last frame.
ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {
    for (const ReplayFrame& f : replay_.frames) total_seconds_ += f.seconds;
}

std::unique_ptr<Prefs> ReplayPlayer::make_prefs() const {
    auto prefs = std::make_unique<Prefs>();
    fill(*prefs, replay_.header.prefs);
    return prefs;
}

std::string ReplayPlayer::start(Runtime& runtime) {
    World& world = runtime.world();
    // Checked before anything is changed, so a refused recording leaves the world as it was.
    if (!is_level_scene(replay_.header.level)) return "\"" + replay_.header.level + "\" is not a level";
    if (next_ > 0) {
        // Played before: everything the run changed goes back as it was.
        reset_shared_state();
        world.prefs().delete_all();
        fill(world.prefs(), replay_.header.prefs);
    }
    // The ad events come from the recording, at the frames they reached the game.
    world.ads().main_loop().start_replay();
    ui_ = UiPointerRouter();
    at_outcome_.reset();
    next_ = 0;
    seconds_ = 0.0;
    clock_carry_ = 0.0;
    // Screen, clock and ad facade are set before the load, so the level starts with them as
    // recorded.
    world.screen() = {replay_.header.screen_width, replay_.header.screen_height};
    world.clock().set_override(LocalDateTime(std::chrono::seconds(replay_.header.clock_seconds)));
    make_ad_facade(world, replay_.header.ad_facade);
    if (const std::string e = runtime.load_first_scene(replay_.header.level); !e.empty()) {
        return "the level \"" + replay_.header.level + "\" does not load: " + e;
    }
    return {};
}

bool ReplayPlayer::step(World& world) {
    if (done()) return false;
    const ReplayFrame& frame = replay_.frames[next_++];
    Input& input = world.input();
    // As the window's input did it: the keys' controls, then the touches.
    for (const ControlPress& press : frame.presses) apply_control_press(world, press);
    if (frame.touches_to_ui) ui_.route(world, frame.touches);
    input.set_touches(frame.touches);
    input.set_back_pressed(frame.back_pressed);
    for (const auto& [name, value] : frame.axes) input.set_axis(name, value);
    input.set_acceleration(frame.acceleration);
    world.ads().main_loop().replay_events(frame.ad_events);
    world.step(frame.seconds);
    input.clear_frame_events();
    seconds_ += frame.seconds;
    // next_ already counts the frame just played: with outcome_frames 300 the state is taken after
    // the frame at index 299.
    if (replay_.end && next_ == replay_.end->outcome_frames) {
        at_outcome_ = flight_end(world, flight_outcome().value_or(FlightOutcome::Unfinished), next_, seconds_);
    }
    // The clock runs with the frames in whole seconds, as in the recorded run.
    clock_carry_ += frame.seconds;
    // The part below a second is kept: frames of 0.4 s carry 0.4, 0.8, then 1.2, which advances
    // the clock by 1 and leaves 0.2.
    if (clock_carry_ >= 1.0) {
        const double whole = std::floor(clock_carry_);
        world.clock().advance(std::chrono::seconds(static_cast<long long>(whole)));
        clock_carry_ -= whole;
    }
    return true;
}

}  // namespace av::app
