#pragma once
// What a level run is doing, as the recorder and the replay read it: the
// level, whether it has ended and how, and the state its end is checked by.

#include <optional>
#include <string>

#include "app/replay/replay_file.h"

namespace av {
class World;
}

namespace av::app {

/// Whether `scene` is a level that a flight is recorded in ("Level1" …).
bool is_level_scene(const std::string& scene);
/// The run's outcome once it has one.
std::optional<FlightOutcome> flight_outcome();
/// The end of the run as it stands after `frames` frames of `seconds` in all.
FlightEnd flight_end(World& world, FlightOutcome outcome, std::uint64_t frames, double seconds);

/// The aircraft's track point at `seconds` of the run; none without an aircraft.
std::optional<TrackPoint> track_point(double seconds);

/// One row of the flight's story.
struct FlightSample {
    glm::vec3 position{0.0f};  // metres
    float height = 0.0f;       // metres above sea level, as the altitude read-out shows it
    float speed = 0.0f;        // the aircraft's speed read-out
    float throttle = 0.0f;     // the throttle slider, 0..1
    glm::vec2 stick{0.0f};     // the stick, −1..1 per axis
    int fuel = 0;              // fuel gauge segments left
    int rings = 0;
    bool flying = false;       // false: no aircraft in the scene
};
FlightSample sample_flight(World& world);

}  // namespace av::app
