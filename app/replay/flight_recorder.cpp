/*
 * Turns the frames of a level run into a recording file. before_frame notices a new Game_Manager
 * in a level scene and opens a writer; after_frame adds each frame, samples the track and watches
 * for the outcome; finish closes the file. The run's state lives between the calls: an open
 * writer_ means a run is being recorded, and at_outcome_ means its play-out is under way.
 */
#include "app/replay/flight_recorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/replay/ad_facade_parts.h"
#include "app/replay/flight_state.h"
#include "app/replay/replay_folder.h"
#include "game/level_play/Game_Manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/world.h"
#include "platform/device/clock.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace av::app {
namespace {

// "YYYYMMDD-HHMMSS" of a local time.
std::string file_stamp(LocalDateTime t) {
    // Dropping '-' and ':' also keeps the stamp usable as a file name: "03:04:05" ends up as
    // "030405", and the space before it becomes the only dash.
    std::string s = format_date_time(t);  // "YYYY-MM-DD HH:MM:SS"
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '-' || c == ':'; }), s.end());
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}

// Must run after the step, since the delivered ad events are taken here and belong to the frame
// that has just run.
ReplayFrame capture(World& world, float seconds, bool touches_to_ui, std::vector<ControlPress> presses) {
    const Input& input = world.input();
    ReplayFrame f;
    f.seconds = seconds;
    f.presses = std::move(presses);
    f.touches = input.touches();
    f.touches_to_ui = touches_to_ui && !f.touches.empty();
    f.back_pressed = input.back_pressed();
    f.axes.assign(input.axes().begin(), input.axes().end());
    // encode_frame writes the axes again whenever the list differs from the last frame's, so a
    // fixed order keeps a mere reshuffle from counting as a change.
    std::sort(f.axes.begin(), f.axes.end());
    f.acceleration = input.acceleration();
    f.ad_events = world.ads().main_loop().take_delivered();
    return f;
}

}  // namespace

FlightRecorder::FlightRecorder(std::filesystem::path where, bool one_file) : where_(std::move(where)), one_file_(one_file) {}
FlightRecorder::FlightRecorder(FlightRecorder&&) noexcept = default;
FlightRecorder::~FlightRecorder() = default;

FlightRecorder FlightRecorder::to_file(std::filesystem::path file) { return FlightRecorder(std::move(file), true); }
FlightRecorder FlightRecorder::in_folder(std::filesystem::path folder) { return FlightRecorder(std::move(folder), false); }

void FlightRecorder::before_frame(World& world) {
    presses_.clear();
    world.ads().main_loop().take_delivered();  // from before this frame: not the run's
    Game_Manager* current = Game_Manager::instance.get();
    // run_ keeps pointing at the last run after its writer has closed, so a run that ended, hit
    // the frame limit or could not be opened is not started a second time.
    if (writer_ || done_ || !current || run_.get() == current) return;
    if (!is_level_scene(world.scenes().current_name())) return;
    start(world);
}

void FlightRecorder::start(World& world) {
    // Set before the file is opened: if opening fails, before_frame sees the run as already
    // handled and does not try again every frame.
    run_ = Ref<Game_Manager>(Game_Manager::instance.get());
    level_ = world.scenes().current_name();
    ReplayHeader header;
    header.level = level_;
    header.clock_seconds = world.clock().now().time_since_epoch().count();
    header.screen_width = world.screen().width;
    header.screen_height = world.screen().height;
    header.prefs = world.prefs().entries();
    header.ad_facade = ad_facade_parts(world);
    std::filesystem::path file = where_;
    if (!one_file_) {
        // The error code only keeps the call from throwing; a folder that could not be made shows
        // up as the writer's exception below.
        std::error_code ec;
        std::filesystem::create_directories(where_, ec);
        const std::string stem = level_ + "-" + file_stamp(world.clock().now());
        file = where_ / (stem + ".avr");
        // Two runs begun in the same second get the suffixes "-2", "-3" and so on instead of
        // overwriting the first.
        for (int n = 2; std::filesystem::exists(file, ec); ++n) file = where_ / (stem + "-" + std::to_string(n) + ".avr");
    }
    try {
        writer_ = std::make_unique<ReplayWriter>(file, header);
    } catch (const std::exception& e) {
        log().write(std::string("REPLAY: ") + e.what() + "; this run is not recorded");
        // With a single file, a failed open ends recording for good; in a folder the next level
        // run gets its own attempt.
        done_ = one_file_;
        return;
    }
    frames_ = 0;
    seconds_ = 0.0;
    unflushed_ = 0.0;
    next_track_point_ = 0.0;
    at_outcome_.reset();
    play_out_ = 0.0;
}

bool FlightRecorder::after_frame(World& world, float frame_seconds, bool touches_to_ui) {
    if (!writer_) return false;
    writer_->add(capture(world, frame_seconds, touches_to_ui, std::exchange(presses_, {})));
    ++frames_;
    seconds_ += frame_seconds;
    unflushed_ += frame_seconds;
    const bool left_level = Game_Manager::instance.get() != run_.get();
    // The state at the outcome is already held, so the play-out only adds frames, at 60 per second
    // about 120, and the track gets no more points.
    if (at_outcome_) {
        play_out_ += frame_seconds;
        if (play_out_ >= kPlayOutSeconds || left_level) {
            finish(*at_outcome_);
            return true;
        }
    } else {
        const std::optional<FlightOutcome> outcome = flight_outcome();
        // The first frame gives a point because next_track_point_ starts at 0; the next is due at
        // 0.2 s. The outcome forces one more, so the track reaches the very end of the flight.
        if (seconds_ >= next_track_point_ || outcome) {
            if (const std::optional<TrackPoint> p = track_point(seconds_)) writer_->add(*p);
            next_track_point_ += kTrackSeconds;
        }
        if (outcome) {
            at_outcome_ = flight_end(world, *outcome, frames_, seconds_);
        } else if (left_level) {
            // The frame left the level (or loaded it again) before the mission ended.
            finish(flight_end(world, FlightOutcome::Unfinished, frames_, seconds_));
            return true;
        }
    }
    if (frames_ >= kMaxReplayFrames) {
        log().write("REPLAY: " + level_ + " recorded for " + std::to_string(frames_) + " frames, the most a recording holds; "
                    "the rest of this run is not recorded");
        // The writer's destructor flushes what is pending but writes no end record, so the file
        // reads back as a run without an end.
        writer_.reset();
        done_ = one_file_;
    } else if (unflushed_ >= kFlushSeconds) {
        writer_->flush();
        unflushed_ = 0.0;
    }
    return true;
}

void FlightRecorder::close(World& world) {
    if (!writer_) return;
    finish(at_outcome_ ? *at_outcome_ : flight_end(world, FlightOutcome::Unfinished, frames_, seconds_));
}

void FlightRecorder::finish(FlightEnd end) {
    // An outcome at frame 600 with 120 frames of play-out gives frames 720 and outcome_frames 600.
    // The reader refuses a file whose frame count differs from end.frames.
    end.frames = frames_;  // the play-out's frames are in the file too
    const FlightOutcome outcome = end.outcome;
    const std::filesystem::path file = writer_->path();
    writer_->finish(end);
    writer_.reset();
    last_recording_ = file;
    done_ = one_file_;
    log().write("REPLAY: " + level_ + " " + outcome_name(outcome) + ", recorded in " + file.filename().string());
    // Comes after the writer is gone, so the folder is sorted out with this run's file complete
    // and closed.
    if (!one_file_) keep_best_and_recent(where_, level_, file, end, kRecentRuns);
}

}  // namespace av::app
