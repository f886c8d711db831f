#pragma once
// Plays a recording into a world: the level as it was at the recording's
// first frame (its preferences in a store of its own, its clock and screen),
// then each recorded frame's input and time. Starting again (a seek back)
// puts the class-wide state, the preferences and the clock back as they
// were and loads the level anew, so that any frame is reached by simulating
// from the start. Used by the headless check, the window and screenshots.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/replay_file.h"
#include "platform/ui/ui_pointer.h"

namespace av {
class World;
}

namespace av::app {

class Runtime;

class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);

    const Replay& replay() const { return replay_; }
    /// The store a runtime for this replay is made with: the recorded preferences, in memory.
    std::unique_ptr<Prefs> make_prefs() const;
    /// Loads the level as it was at the first frame; an error text, empty on success.
    std::string start(Runtime& runtime);
    /// Plays the next frame; false when every frame has been played.
    bool step(World& world);

    std::size_t frames_played() const { return next_; }
    bool done() const { return next_ >= replay_.frames.size(); }
    /// Frame time played, and that of the whole recording, seconds.
    double seconds() const { return seconds_; }
    double total_seconds() const { return total_seconds_; }
    /// The run as it stood at the recorded outcome's frame, once that is played
    /// (the recording goes on for the play-out); null before, or without an end.
    const FlightEnd* state_at_outcome() const { return at_outcome_ ? &*at_outcome_ : nullptr; }

private:
    Replay replay_;
    UiPointerRouter ui_;
    std::size_t next_ = 0;
    double seconds_ = 0.0;
    double clock_carry_ = 0.0;
    double total_seconds_ = 0.0;
    std::optional<FlightEnd> at_outcome_;
};

}  // namespace av::app
