#pragma once
// A player of named clips (a panel sliding in, the landing gear, the wings).
// A clip is its timing — length, per-clip speed (negative plays backwards),
// current time, looping — and optionally tracks that pose objects below the
// player's object: each track moves one object's local position and/or Euler
// angles from a start pose (clip time 0) to an end pose (the clip's end),
// eased in and out. Clips advance on game time (World::dt) in on_frame, so
// nothing moves while the time scale is 0 or the object is inactive; a track
// poses its object only while its clip plays, so a stopped clip leaves its
// objects where it left them.
//
// Scene file:
//   {"class": "AnimationPlayer", "fields": {"clips": [
//       {"name": "game_play", "length": 0.5},
//       {"name": "throttle_slide", "length": 1.2, "speed": 1, "loop": true},
//       {"name": "Wings_open", "length": 1, "tracks": [
//           {"object": "WingLeft", "euler": [[0, -85, 0], [0, 0, 0]]}]}]}}
// Members of a clip: "name" and "length" (seconds, ≥ 0) are required; "speed"
// (default 1), "loop" (default false) and "tracks" are optional; "time"
// (seconds) and "playing" (bool) are the clip's state, written back when the
// field is read (a scenario's set of one element round-trips through them).
// Members of a track: "object" (a path below the player's object) and at
// least one of "position" and "euler", each [start, end] of [x, y, z].

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

namespace av {

class AnimationPlayer;

/// One object's pose over a clip, from the clip's start to its end.
struct ClipTrack {
    /// A path below the player's object.
    std::string object;
    /// Local position (m) at the start and at the end.
    std::optional<std::array<glm::vec3, 2>> position;
    /// Local Euler angles (degrees) at the start and at the end.
    std::optional<std::array<glm::vec3, 2>> euler;
};

struct AnimationClip {
    std::string name;
    /// Seconds, ≥ 0.
    float length = 0.0f;
    /// Playback rate: 1 forwards, −1 backwards, 0 holds.
    float speed = 1.0f;
    /// Wraps at either end instead of stopping.
    bool loop = false;
    std::vector<ClipTrack> tracks;

    /// Seconds into the clip, within 0..length.
    float time() const { return time_; }
    /// Moves the clip to `t` (clamped into 0..length; NaN: 0). Set before
    /// AnimationPlayer::play, the next play starts here instead of at the clip's start.
    void set_time(float t);
    /// time / length (0 for a clip of length 0).
    float normalized_time() const;
    bool is_playing() const { return playing_; }

private:
    friend class AnimationPlayer;
    friend struct FieldCodec<AnimationClip>;

    float time_ = 0.0f;
    bool playing_ = false;
    bool time_set_ = false;  // set_time since the clip last stopped: play keeps that time
};

template <>
struct FieldCodec<AnimationClip> {
    static const char* type_name() { return "animation clip"; }
    static nlohmann::json to_json(const AnimationClip& c);
    /// From {"name": ..., "length": ..., "speed": ..., "loop": ..., "time": ..., "playing": ...};
    /// unknown members and wrong types are errors naming the member.
    static std::string from_json(const nlohmann::json& j, AnimationClip& out, const RefResolver&);
    static RefTarget target(const AnimationClip&, int) { return {}; }
};

class AnimationPlayer : public Component {
public:
    /// Starts a clip. A clip that is not playing starts from its start — time 0
    /// for speed ≥ 0, its length for a negative speed — unless set_time was
    /// called since it last stopped, in which case it starts there. A clip that
    /// is already playing goes on from where it is (so re-playing a looping
    /// clip every few frames does not freeze it); to reverse a clip, set its
    /// speed to −1 (and its time to its length to run the whole way back) and
    /// play it. Other clips are left alone. An unknown name logs and returns false.
    bool play(const std::string& name);
    /// As play, and stops every other clip of this player.
    bool play_exclusive(const std::string& name);
    /// Stops a clip where it is (the next play starts it from its start again).
    void stop(const std::string& name);
    void stop_all();
    bool is_playing(std::string_view name) const;
    /// True while any clip plays.
    bool is_playing() const;

    bool has_clip(std::string_view name) const;
    /// The clip of that name, or null.
    AnimationClip* find_clip(std::string_view name);
    const AnimationClip* find_clip(std::string_view name) const;
    /// The clip of that name, to set its speed or time. A missing clip is a
    /// content fault: it logs and returns a scratch clip that nothing plays,
    /// so the caller keeps running.
    AnimationClip& clip(std::string_view name);

    const std::vector<AnimationClip>& clips() const { return clips_; }
    /// Replaces all clips; a repeated name logs (lookups find the first).
    void set_clips(std::vector<AnimationClip> clips);
    void add_clip(AnimationClip clip);

    /// Moves every playing clip by `seconds` × its speed (on_frame does this
    /// with World::dt), then poses the objects of its tracks.
    void advance(float seconds);

    void on_frame() override;

    static void bind(Binder<AnimationPlayer>& b);

private:
    std::string label() const;
    static void advance_clip(AnimationClip& clip, float step);
    void pose(const AnimationClip& clip);

    std::vector<AnimationClip> clips_;
    AnimationClip scratch_;
    std::unordered_set<std::string> missing_;  // "clip/object" of tracks whose object was not found
};

}  // namespace av
