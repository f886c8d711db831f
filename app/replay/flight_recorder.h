#pragma once
// Records every level run: from the level's first frame, each frame's time
// and the input the game read in it (platform/input), into a recording file
// (replay_file.h). Once the mission has its outcome the recording goes on for
// a play-out of kPlayOutSeconds (the crash, the roll-out, the card coming in)
// and is then closed with the state at the outcome. The owner of the frame
// loop calls before_frame and after_frame around each World::step, so that
// one place sees everything a run takes in.
//
// In a folder (the window's runs, beside the preference store) each run gets
// "LEVEL-YYYYMMDD-HHMMSS.avr", each level's best run is kept and the newest
// kRecentRuns runs, older ones removed (replay_folder.h). To one file
// (--record FILE), only the first level run.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "platform/core/ref.h"

namespace av {
class World;
}
class Game_Manager;

namespace av::app {

class FlightRecorder {
public:
    static constexpr std::size_t kRecentRuns = 10;
    /// Seconds of flight held back before they are written.
    static constexpr double kFlushSeconds = 0.5;
    /// Seconds of flight between the points of the aircraft's track.
    static constexpr double kTrackSeconds = 0.2;
    /// Seconds of frames recorded after the outcome; the track stops at the outcome.
    static constexpr double kPlayOutSeconds = 2.0;

    static FlightRecorder to_file(std::filesystem::path file);
    static FlightRecorder in_folder(std::filesystem::path folder);
    ~FlightRecorder();
    FlightRecorder(FlightRecorder&&) noexcept;

    void before_frame(World& world);
    /// A control the keys worked in the frame running now (DesktopInput).
    void add_press(const ControlPress& press) { presses_.push_back(press); }
    /// `touches_to_ui`: the frame's touches were routed to the UI as well.
    /// True when the frame was recorded (the last one of a run too).
    bool after_frame(World& world, float frame_seconds, bool touches_to_ui);
    /// Closes a recording under way: in its play-out, with its outcome;
    /// before the outcome, as unfinished (the game is closing).
    void close(World& world);
    /// The file of the last run recorded to its end; empty before there is one.
    const std::filesystem::path& last_recording() const { return last_recording_; }
    /// Frame time of the run recorded so far (or of the last run), seconds.
    double recorded_seconds() const { return seconds_; }

private:
    FlightRecorder(std::filesystem::path where, bool one_file);
    void start(World& world);
    void finish(FlightEnd end);

    std::filesystem::path where_;
    bool one_file_ = false;
    bool done_ = false;  // one file: its run is recorded
    std::unique_ptr<ReplayWriter> writer_;
    std::string level_;
    std::filesystem::path last_recording_;
    std::vector<ControlPress> presses_;  // of the frame running now
    Ref<Game_Manager> run_;  // the level run being recorded, or the last one
    std::uint64_t frames_ = 0;
    double seconds_ = 0.0;
    double unflushed_ = 0.0;
    double next_track_point_ = 0.0;  // seconds of the run
    std::optional<FlightEnd> at_outcome_;  // once the run has its outcome: the play-out is under way
    double play_out_ = 0.0;                // seconds recorded since the outcome
};

}  // namespace av::app
