/*
 * Keeps a list of named clips, moves the playing ones along their timelines and poses scene
 * objects from the result. Clips come in from JSON through the codec or from code through
 * set_clips and add_clip; the play and stop calls change just per-clip state. Motion happens in
 * on_frame, which calls advance: it steps each playing clip with advance_clip and then hands it to
 * pose. The flag time_set_ links set_time to play, telling a chosen start time from one left over
 * by an earlier run. Lookups go by name and take the first match, so the order of the list
 * matters.
 */
#include "platform/anim/animation_player.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <glm/common.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace av {

// --- clip --------------------------------------------------------------------------

void AnimationClip::set_time(float t) {
    // NaN is tested first because std::clamp would let it through, and the inner max keeps the
    // upper bound from dropping below 0, which clamp does not allow. With length 2, a t of 5 gives
    // 2.
    time_ = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, std::max(length, 0.0f));
    time_set_ = true;
}

// A clip of length 0 gives 0, which avoids the division and makes pose use the start of its
// tracks.
float AnimationClip::normalized_time() const { return length > 0.0f ? time_ / length : 0.0f; }

namespace {

nlohmann::json track_to_json(const ClipTrack& t) {
    nlohmann::json j{{"object", t.object}};
    auto pair = [](const std::array<glm::vec3, 2>& p) {
        return nlohmann::json{FieldCodec<glm::vec3>::to_json(p[0]), FieldCodec<glm::vec3>::to_json(p[1])};
    };
    if (t.position) j["position"] = pair(*t.position);
    if (t.euler) j["euler"] = pair(*t.euler);
    return j;
}

/// A track from {"object": ..., "position": [start, end], "euler": [start, end]}; errors name the member.
std::string track_from_json(const nlohmann::json& j, ClipTrack& out) {
    // An empty string means success, here and in the clip codec below; `out` is written just in
    // that case.
    if (!j.is_object()) return detail::expected("a track {\"object\": ..., \"euler\": [start, end]}", j);
    for (const auto& [key, value] : j.items()) {
        if (key != "object" && key != "position" && key != "euler") {
            return "unknown member \"" + key + "\" (a track has object, position, euler)";
        }
    }
    // The contains test has to come first: `j` is const, and operator[] on a const object requires
    // the key to exist. The message uses value() instead, which falls back to null.
    if (!j.contains("object") || !j["object"].is_string() || j["object"].get<std::string>().empty()) {
        return "\"object\": " + detail::expected("a path below the player's object", j.value("object", nlohmann::json()));
    }
    ClipTrack t;
    t.object = j["object"].get<std::string>();
    for (const char* key : {"position", "euler"}) {
        if (!j.contains(key)) continue;
        const nlohmann::json& v = j[key];
        std::array<glm::vec3, 2> ends{};
        // Begins as an error unless `v` is an array of exactly two. The loop runs while `e` is
        // empty, so a wrong shape is never indexed and the first bad end is the one reported.
        std::string e = v.is_array() && v.size() == 2 ? std::string() : detail::expected("[start, end]", v);
        for (std::size_t i = 0; e.empty() && i < 2; ++i) e = FieldCodec<glm::vec3>::from_json(v[i], ends[i], {});
        if (!e.empty()) return "\"" + std::string(key) + "\": " + e;
        (std::string_view(key) == "position" ? t.position : t.euler) = ends;
    }
    if (!t.position && !t.euler) return "track \"" + t.object + "\" moves nothing (give \"position\" or \"euler\")";
    out = std::move(t);
    return {};
}

}  // namespace

nlohmann::json FieldCodec<AnimationClip>::to_json(const AnimationClip& c) {
    // Running state is written beside the settings, but time_set_ is not, so a stopped clip read
    // back from this JSON starts from its beginning on the next play.
    nlohmann::json j{{"name", c.name}, {"length", c.length}, {"speed", c.speed},
                     {"loop", c.loop}, {"time", c.time_},    {"playing", c.playing_}};
    if (!c.tracks.empty()) {
        j["tracks"] = nlohmann::json::array();
        for (const ClipTrack& t : c.tracks) j["tracks"].push_back(track_to_json(t));
    }
    return j;
}

std::string FieldCodec<AnimationClip>::from_json(const nlohmann::json& j, AnimationClip& out, const RefResolver&) {
    if (!j.is_object()) return detail::expected("a clip {\"name\": ..., \"length\": ...}", j);
    // Built before validation so that errors can name the clip, even when the fault is in another
    // member.
    const std::string label =
        j.contains("name") && j["name"].is_string() ? "clip \"" + j["name"].get<std::string>() + "\": " : "clip: ";
    for (const auto& [key, value] : j.items()) {
        if (key != "name" && key != "length" && key != "speed" && key != "loop" && key != "time" && key != "playing" &&
            key != "tracks") {
            return label + "unknown member \"" + key + "\" (a clip has name, length, speed, loop, time, playing, tracks)";
        }
    }
    // Both helpers index a const object, so the caller checks that the key is there before
    // calling.
    auto number = [&](const char* key, float& to) -> std::string {
        const nlohmann::json& v = j[key];
        if (!v.is_number()) return label + "\"" + key + "\": " + detail::expected("a number", v);
        if (const std::string e = detail::number_from_json(v, to); !e.empty()) return label + "\"" + key + "\": " + e;
        // Keeps NaN and infinity out of length, speed and time, which the clamp below and
        // advance_clip calculate with.
        if (!std::isfinite(to)) return label + "\"" + key + "\": " + detail::expected("a finite number", v);
        return {};
    };
    auto boolean = [&](const char* key, bool& to) -> std::string {
        const nlohmann::json& v = j[key];
        if (!v.is_boolean()) return label + "\"" + key + "\": " + detail::expected("a boolean", v);
        to = v.get<bool>();
        return {};
    };

    // Parsing fills a fresh clip: members left out get their defaults rather than the old values
    // of `out`, and an error leaves `out` as it was.
    AnimationClip c;
    if (!j.contains("name")) return label + "missing \"name\"";
    if (!j["name"].is_string() || j["name"].get<std::string>().empty()) {
        return label + "\"name\": " + detail::expected("a non-empty string", j["name"]);
    }
    c.name = j["name"].get<std::string>();
    if (!j.contains("length")) return label + "missing \"length\" (seconds)";
    // From here each step runs while `e` is still empty, so the first error wins. Length is read
    // before time because it is the upper bound of the clamp, and the negative check keeps that
    // bound valid.
    std::string e = number("length", c.length);
    if (e.empty() && c.length < 0.0f) e = label + "\"length\" must be 0 or more, got " + j["length"].dump();
    if (e.empty() && j.contains("speed")) e = number("speed", c.speed);
    if (e.empty() && j.contains("loop")) e = boolean("loop", c.loop);
    if (e.empty() && j.contains("time")) {
        float t = 0.0f;
        e = number("time", t);
        c.time_ = std::clamp(t, 0.0f, c.length);  // state, not a start point: play still rewinds a stopped clip
    }
    if (e.empty() && j.contains("playing")) e = boolean("playing", c.playing_);
    if (e.empty() && j.contains("tracks")) {
        const nlohmann::json& tracks = j["tracks"];
        if (!tracks.is_array()) e = label + "\"tracks\": " + detail::expected("an array of tracks", tracks);
        for (std::size_t i = 0; e.empty() && i < tracks.size(); ++i) {
            ClipTrack t;
            e = track_from_json(tracks[i], t);
            if (!e.empty()) e = label + "\"tracks\"[" + std::to_string(i) + "]: " + e;
            c.tracks.push_back(std::move(t));
        }
    }
    if (!e.empty()) return e;
    out = std::move(c);
    return {};
}

// --- player ------------------------------------------------------------------------

std::string AnimationPlayer::label() const { return "ANIM: [" + object().name() + "] "; }

AnimationClip* AnimationPlayer::find_clip(std::string_view name) {
    for (AnimationClip& c : clips_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

const AnimationClip* AnimationPlayer::find_clip(std::string_view name) const {
    // The cast is sound because the non-const overload changes nothing; it just returns a mutable
    // pointer.
    return const_cast<AnimationPlayer*>(this)->find_clip(name);
}

bool AnimationPlayer::has_clip(std::string_view name) const { return find_clip(name) != nullptr; }

AnimationClip& AnimationPlayer::clip(std::string_view name) {
    if (AnimationClip* c = find_clip(name)) return *c;
    log().write(label() + "no clip \"" + std::string(name) + "\", using an empty one");
    // Reset on each miss, so settings made on the scratch clip for one missing name do not carry
    // over to the next. A reference returned by an earlier miss refers to this same object.
    scratch_ = AnimationClip{};
    return scratch_;
}

void AnimationPlayer::set_clips(std::vector<AnimationClip> clips) {
    std::unordered_set<std::string> seen;
    for (const AnimationClip& c : clips) {
        if (!seen.insert(c.name).second) {
            log().write(label() + "clip \"" + c.name + "\" is declared twice; the first is used");
        }
    }
    // Pointers and references to the old clips, as given by find_clip and clip, are no longer
    // valid after this.
    clips_ = std::move(clips);
}

void AnimationPlayer::add_clip(AnimationClip clip) {
    if (has_clip(clip.name)) log().write(label() + "clip \"" + clip.name + "\" is declared twice; the first is used");
    // Growing the vector may move the clips, so pointers obtained from find_clip earlier must not
    // be kept across this call.
    clips_.push_back(std::move(clip));
}

bool AnimationPlayer::play(const std::string& name) {
    AnimationClip* c = find_clip(name);
    if (!c) {
        log().write(label() + "cannot play \"" + name + "\": no such clip");
        return false;
    }
    // Rewinds a stopped clip unless set_time chose a time. At length 0.5, speed -1 starts at 0.5
    // and speed 1 at 0.
    if (!c->playing_ && !c->time_set_) c->time_ = c->speed < 0.0f ? c->length : 0.0f;
    // The chosen time counts for one start; left set, it would keep a later play from rewinding.
    c->time_set_ = false;
    c->playing_ = true;
    return true;
}

bool AnimationPlayer::play_exclusive(const std::string& name) {
    if (!has_clip(name)) return play(name);  // logs; the others keep playing
    for (AnimationClip& c : clips_) {
        if (c.name != name) {
            c.playing_ = false;
            // Also drops a time set on a clip that was not playing, so its next play starts from
            // its beginning.
            c.time_set_ = false;
        }
    }
    return play(name);
}

void AnimationPlayer::stop(const std::string& name) {
    if (AnimationClip* c = find_clip(name)) {
        c->playing_ = false;
        c->time_set_ = false;
    }
}

void AnimationPlayer::stop_all() {
    for (AnimationClip& c : clips_) {
        c.playing_ = false;
        c.time_set_ = false;
    }
}

bool AnimationPlayer::is_playing(std::string_view name) const {
    const AnimationClip* c = find_clip(name);
    return c && c->playing_;
}

bool AnimationPlayer::is_playing() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const AnimationClip& c) { return c.playing_; });
}

void AnimationPlayer::advance(float seconds) {
    for (AnimationClip& c : clips_) {
        if (!c.playing_) continue;
        const float step = c.speed * seconds;
        // A zero step leaves the clip playing but neither moves nor poses it, so other code may
        // place the objects meanwhile. A non-finite step could leave NaN in time_.
        if (step == 0.0f || !std::isfinite(step)) continue;
        advance_clip(c, step);
        // Runs even when advance_clip has just stopped the clip; otherwise its objects would halt
        // short of the end pose. If two clips move the same object, the later one in the list
        // wins.
        pose(c);
    }
}

void AnimationPlayer::pose(const AnimationClip& clip) {
    const float t = clip.normalized_time();
    // Smoothstep: slow at both ends and exact at 0, 0.5 and 1. For t = 0.25 it gives 0.0625 * 2.5
    // = 0.15625.
    const float eased = t * t * (3.0f - 2.0f * t);
    for (const ClipTrack& track : clip.tracks) {
        SceneObject* target = object().find_child(track.object);
        if (!target) {
            // Said once per clip and object, not on every frame it plays.
            if (missing_.insert(clip.name + "/" + track.object).second) {
                log().write(label() + "clip \"" + clip.name + "\": no object \"" + track.object + "\" to move");
            }
            continue;
        }
        Transform& transform = target->transform();
        if (track.position) transform.set_local_position(glm::mix((*track.position)[0], (*track.position)[1], eased));
        if (track.euler) transform.set_local_euler(glm::mix((*track.euler)[0], (*track.euler)[1], eased));
    }
}

void AnimationPlayer::advance_clip(AnimationClip& c, float step) {
    const float length = std::max(c.length, 0.0f);
    const float t = c.time_ + step;
    if (c.loop) {
        // fmod copes with steps longer than the clip but keeps the sign of `t`, hence the
        // correction below. With length 2, time 0.5 and step -1, `t` is -0.5 and wraps to 1.5.
        c.time_ = length > 0.0f ? std::fmod(t, length) : 0.0f;
        if (c.time_ < 0.0f) c.time_ += length;
    } else if (step > 0.0f && t >= length) {
        // Lands exactly on the end instead of overshooting, and clears time_set_ so that the next
        // play rewinds.
        c.time_ = length;
        c.playing_ = false;
        c.time_set_ = false;
    } else if (step < 0.0f && t <= 0.0f) {
        c.time_ = 0.0f;
        c.playing_ = false;
        c.time_set_ = false;
    } else {
        c.time_ = t;
    }
}

void AnimationPlayer::on_frame() { advance(world().dt()); }

void AnimationPlayer::bind(Binder<AnimationPlayer>& b) {
    // Writing the property goes through set_clips, so it replaces the whole list, including each
    // clip's time and playing state.
    b.property("clips", &AnimationPlayer::clips, &AnimationPlayer::set_clips);
    b.method("play", &AnimationPlayer::play);
    b.method("play_exclusive", &AnimationPlayer::play_exclusive);
    b.method("stop", &AnimationPlayer::stop);
    b.method("stop_all", &AnimationPlayer::stop_all);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::AnimationPlayer, "AnimationPlayer")
