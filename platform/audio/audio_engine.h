#pragma once
// The audio output: the listener (master volume), clips played once, and the
// backend that turns sources into sound. This base class is the silent
// backend: it keeps the state that tests and scenarios read (listener volume,
// a record of every one-shot) and plays nothing. A real backend (OpenAL)
// derives from it and overrides the protected hooks; the state stays here, so
// every backend records the same way.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"

namespace av {

class AudioSource;

/// One clip played once: from a source (AudioSource::play_one_shot) or at a
/// world position (AudioEngine::play_clip_at_point).
struct OneShot {
    std::string clip;
    /// 0..1, as asked for (before the source's volume and the listener volume).
    float volume = 1.0f;
    /// Where it sounds: the given point, or the source's world position.
    glm::vec3 position{0.0f};
    /// True for play_clip_at_point.
    bool at_point = false;
    /// Name of the source's object; empty for play_clip_at_point.
    std::string source;
    /// The source was muted, so nothing was heard.
    bool muted = false;
};

class AudioEngine {
public:
    AudioEngine();
    virtual ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Master volume applied to everything heard, 0..1 (default 1).
    float listener_volume() const { return listener_volume_; }
    /// Clamped into 0..1; NaN sets 0.
    void set_listener_volume(float volume);

    /// The mix's two groups, 0..1 each (default 1): music (sources marked
    /// music) and effects (every other source, and every one-shot). They
    /// scale what is heard on top of each source's own volume.
    float music_volume() const { return music_volume_; }
    float effects_volume() const { return effects_volume_; }
    /// Clamped into 0..1; NaN sets 0.
    void set_group_volumes(float music, float effects);
    /// How loud `source` is heard before the listener volume: 0 when muted,
    /// else its volume times its group's.
    float heard_volume(const AudioSource& source) const;

    /// Plays `clip` once at a world position, with a volume of 0..1 (clamped).
    /// No clip: logs and plays nothing.
    void play_clip_at_point(const AudioClip& clip, const glm::vec3& position, float volume = 1.0f);

    /// Every one-shot since the start or the last clear_one_shots, oldest first.
    /// Only the newest kMaxRecorded are kept (a long run drops the oldest half at a time).
    const std::vector<OneShot>& one_shots() const { return one_shots_; }
    void clear_one_shots() { one_shots_.clear(); }
    /// One-shots ever played, including those no longer in the record.
    std::uint64_t one_shot_total() const { return one_shot_total_; }
    static constexpr std::size_t kMaxRecorded = 10000;

protected:
    // Backend hooks; the silent backend does nothing in them. A source is
    // created when its object is first active and destroyed when it is
    // removed (not when the world itself goes away: a backend releases what
    // is left in its destructor). "Changed" is any change a backend must
    // follow: play, pause, un-pause, stop (including reaching the clip's end),
    // clip, volume, pitch, loop, mute.
    virtual void on_source_created(AudioSource& /*source*/) {}
    virtual void on_source_destroyed(AudioSource& /*source*/) {}
    virtual void on_source_changed(AudioSource& /*source*/) {}
    /// A one-shot to play; `source` is null for play_clip_at_point.
    virtual void on_one_shot(const OneShot& /*shot*/, AudioSource* /*source*/) {}
    virtual void on_listener_volume_changed(float /*volume*/) {}
    /// The music or effects volume changed: every source's heard_volume may have.
    virtual void on_group_volumes_changed() {}

private:
    friend class AudioSource;

    void source_created(AudioSource& source) { on_source_created(source); }
    void source_destroyed(AudioSource& source) { on_source_destroyed(source); }
    void source_changed(AudioSource& source) { on_source_changed(source); }
    void record(OneShot shot, AudioSource* source);

    float listener_volume_ = 1.0f;
    float music_volume_ = 1.0f;
    float effects_volume_ = 1.0f;
    std::vector<OneShot> one_shots_;
    std::uint64_t one_shot_total_ = 0;
};

}  // namespace av
