/*
 * Records a flight and sums it up when it ends. While the level is playing, fuel, height and speed
 * are sampled at an even interval and the time of each ring gain is noted. The first frame that
 * sees the flight completed or failed takes a last sample, then fills the summary line and the
 * chart; `told_` keeps this from happening twice and stops the recording. From then on the chart
 * is shown only while one of the two end dialogs is on screen.
 */
#include "game/level_play/hud/FlightStory.h"

#include <algorithm>
#include <cmath>

#include "game/aircraft/HeliController.h"
#include "game/level_play/DialogEntry.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

// Rounds to whole seconds and treats negative times as 0. A completed flight of 125.4 seconds with
// one ring gives "2:05", then "1 RING" and "COMPLETE".
std::string flight_story_text(float seconds, int rings, bool complete) {
    const long whole = std::max(0L, std::lround(seconds));
    const long s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s) + " \u00b7 " + std::to_string(rings) +
           (rings == 1 ? " RING" : " RINGS") + " \u00b7 " + (complete ? "COMPLETE" : "FAILED");
}

namespace {

// Active, and past its entry's wait (a failed dialog waits for a crash to play out).
bool comes_in(const av::SceneObject* dialog) {
    if (!dialog || !dialog->active_in_hierarchy()) return false;
    const DialogEntry* entry = dialog->get_component<DialogEntry>();
    // A dialog without a `DialogEntry` has no wait, so being active is enough.
    return !entry || entry->entered();
}

}  // namespace

void FlightStory::on_frame() {
    const Game_Manager* gm = Game_Manager::instance.get();
    const bool ended = Game_Manager::isComplete || Game_Manager::isFailed;
    if (gm && gm->isPlaying && !ended && !told_) {
        const float dt = world().dt();
        // The lower limit keeps a zero or negative setting from giving an interval that never
        // advances.
        if (interval_ <= 0.0f) interval_ = std::max(sample_seconds, 0.01f);
        // The first sample is taken before any time is added, so the curves begin at the start of
        // play.
        if (samples_.empty()) take_sample();
        elapsed_ += dt;
        since_sample_ += dt;
        if (since_sample_ >= interval_) {
            // Subtracting instead of resetting carries the excess over: at an interval of 0.5, a
            // total of 0.53 leaves 0.03 for the next sample, so the spacing does not drift.
            since_sample_ -= interval_;
            take_sample();
        }
        // Two rings gained within one frame raise the count by two but leave a single time mark.
        if (Game_Manager::sprite_obj_count > rings_) {
            rings_ = Game_Manager::sprite_obj_count;
            ring_times_.push_back(elapsed_);
        }
    }
    if (ended && !told_) {
        told_ = true;
        // Must come before `tell`, so that the curves include the values at the moment the flight
        // ended.
        take_sample();
        tell(Game_Manager::isComplete);
    }
    if (chart) {
        // The low-fuel card borrows the failed dialog mid-flight: no story yet to show.
        const bool shown = told_ && (comes_in(completeDialogue.get()) || comes_in(failedDialogue.get()));
        if (chart->object().active_self() != shown) chart->object().set_active(shown);
    }
}

// Without a player or its controller the sample is still stored, with the fuel level and the
// starting values of height and speed, so the three curves keep equal lengths.
void FlightStory::take_sample() {
    Sample s;
    if (const Game_Manager* gm = Game_Manager::instance.get()) {
        s.fuel = static_cast<float>(gm->fuel_index);
        if (const av::SceneObject* player = gm->player.get()) {
            if (const HeliController* aircraft = player->get_component<HeliController>()) {
                s.height = aircraft->height();
                s.speed = aircraft->speed;
            }
        }
    }
    samples_.push_back(s);
    // Thinned to every other sample, at twice the interval, when there are too many.
    if (static_cast<int>(samples_.size()) > std::max(max_samples, 2)) {
        std::vector<Sample> kept;
        // Keeps indices 0, 2, 4 and so on, so the first sample survives. With a limit of 120, the
        // 121st sample leaves 61, and doubling the interval keeps later samples in step with them.
        for (std::size_t i = 0; i < samples_.size(); i += 2) kept.push_back(samples_[i]);
        samples_ = std::move(kept);
        interval_ *= 2.0f;
    }
}

void FlightStory::tell(bool complete) {
    if (summary) summary->text = flight_story_text(elapsed_, rings_, complete);
    if (!chart) return;
    // These starting peaks prevent a division by zero when a value stays at 0 throughout. They
    // also keep a flight that never climbs above 1 metre from being stretched to full height.
    float top_height = 1.0f, top_speed = 1e-3f, top_fuel = 1.0f;
    for (const Sample& s : samples_) {
        top_height = std::max(top_height, s.height);
        top_speed = std::max(top_speed, s.speed);
        top_fuel = std::max(top_fuel, s.fuel);
    }
    av::LineChart::Series height{height_color, {}}, speed{speed_color, {}}, fuel{fuel_color, {}};
    for (const Sample& s : samples_) {
        // Each curve is scaled by its own peak, so 30 metres in a flight that reached 120 becomes
        // 0.25. The curves show shape and cannot be compared in size.
        height.values.push_back(s.height / top_height);
        speed.values.push_back(s.speed / top_speed);
        fuel.values.push_back(s.fuel / top_fuel);
    }
    chart->series = {fuel, speed, height};
    chart->marks.clear();
    const float span = std::max(elapsed_, 1e-3f);
    // Marks are placed by share of the flight time: a ring at 30 seconds of 120 sits at 0.25. The
    // outcome's mark is added last, at the very end.
    for (const float t : ring_times_) chart->marks.push_back({t / span, ring_color});
    chart->marks.push_back({1.0f, complete ? complete_color : failed_color});
}

// `sample_seconds` and `max_samples` can be set from outside through these names, which is why
// their limits are applied where they are used.
void FlightStory::bind(av::Binder<FlightStory>& b) {
    b.shared("replay_requested", &FlightStory::replay_requested);
    b.method("replay", &FlightStory::replay);
    b.field("chart", &FlightStory::chart);
    b.field("summary", &FlightStory::summary);
    b.field("completeDialogue", &FlightStory::completeDialogue);
    b.field("failedDialogue", &FlightStory::failedDialogue);
    b.field("sample_seconds", &FlightStory::sample_seconds);
    b.field("max_samples", &FlightStory::max_samples);
    b.field("height_color", &FlightStory::height_color);
    b.field("speed_color", &FlightStory::speed_color);
    b.field("fuel_color", &FlightStory::fuel_color);
    b.field("ring_color", &FlightStory::ring_color);
    b.field("complete_color", &FlightStory::complete_color);
    b.field("failed_color", &FlightStory::failed_color);
}

AV_REGISTER_COMPONENT(FlightStory)
