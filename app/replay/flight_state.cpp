/*
 * Reads the state of the running level from Game_Manager's statics and the aircraft, without
 * changing either. The recorder uses it to name a run's outcome, sample its track and build its
 * end record, whose checksum sums up the flight state in one number.
 */
#include "app/replay/flight_state.h"

#include <algorithm>
#include <cstring>

#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"

namespace av::app {
namespace {

// FNV-1a over the bytes of each value, in order.
class StateHash {
public:
    // Hashes the raw bytes, so T must be trivially copyable and free of padding, whose bytes could
    // differ between equal values.
    template <class T>
    void add(const T& value) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (const unsigned char c : raw) hash_ = (hash_ ^ c) * 0x100000001b3ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

bool is_level_scene(const std::string& scene) {
    constexpr std::string_view prefix = "Level";
    // "Level" alone is refused for want of a number; "Level12" passes and "Level1b" fails at the
    // 'b'.
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return false;
    return scene.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

std::optional<FlightOutcome> flight_outcome() {
    // Completion is tested first and wins if both flags are set.
    if (Game_Manager::isComplete) return FlightOutcome::Complete;
    if (Game_Manager::isFailed) return FlightOutcome::Failed;
    return std::nullopt;
}

// The checksum depends on the order, the types and the presence of the values hashed here.
// Changing any of them gives the same flight a different checksum from the one in recordings
// already stored. An absent aircraft or Game_Manager adds nothing to the hash.
FlightEnd flight_end(World& world, FlightOutcome outcome, std::uint64_t frames, double seconds) {
    FlightEnd end;
    end.outcome = outcome;
    end.frames = frames;
    // Equal to frames for now; the recorder raises only frames when it adds the play-out.
    end.outcome_frames = frames;
    end.seconds = seconds;
    end.rings = static_cast<std::uint32_t>(Game_Manager::sprite_obj_count);
    StateHash hash;
    hash.add(static_cast<std::uint8_t>(outcome));
    hash.add(frames);
    hash.add(end.rings);
    if (const HeliController* aircraft = world.find_component<HeliController>()) {
        const glm::vec3 p = aircraft->transform().position();
        const glm::quat q = aircraft->transform().rotation();
        end.position = glm::dvec3(p);
        hash.add(p);
        hash.add(q);
        hash.add(aircraft->speed);
        hash.add(aircraft->rot);
        hash.add(aircraft->joyPos);
    }
    if (const Game_Manager* gm = Game_Manager::instance.get()) hash.add(gm->fuel_index);
    hash.add(Game_Manager::score);
    end.state_checksum = hash.value();
    return end;
}

std::optional<TrackPoint> track_point(double seconds) {
    const Game_Manager* gm = Game_Manager::instance.get();
    const SceneObject* aircraft = gm ? gm->player.get() : nullptr;
    if (!aircraft) return std::nullopt;
    TrackPoint p;
    p.seconds = static_cast<float>(seconds);
    p.position = aircraft->transform().position();
    p.rotation = aircraft->transform().rotation();
    // The track stores rings in one byte, so a count of 300 is held as 255 and a negative one as
    // 0.
    p.rings = static_cast<std::uint8_t>(std::clamp(Game_Manager::sprite_obj_count, 0, 255));
    return p;
}

FlightSample sample_flight(World& world) {
    FlightSample s;
    s.rings = Game_Manager::sprite_obj_count;
    if (const Game_Manager* gm = Game_Manager::instance.get()) s.fuel = gm->fuel_index;
    // Without an aircraft the sample keeps its defaults and flying stays false; rings and fuel are
    // filled in regardless.
    if (const HeliController* aircraft = world.find_component<HeliController>()) {
        s.flying = true;
        s.position = aircraft->transform().position();
        s.height = aircraft->height();
        s.speed = aircraft->speed;
        s.stick = aircraft->joyPos;
        if (const Slider* throttle = aircraft->Throttle.get()) s.throttle = throttle->normalized_value();
    }
    return s;
}

}  // namespace av::app
