/*
 * Holds the mix volumes and the one-shot record, and passes changes on to a backend through the
 * virtual hooks. Each setter cleans its input, returns if nothing differs, and stores the new
 * value before calling the hook, so a backend that reads the getters there sees the new mix. Clips
 * played at a point and clips played over a source both end in record().
 */
#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace av {
namespace {

// NaN is caught first because clamp would let it through, and a stored NaN never equals itself, so
// each later set would count as a change.
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

void AudioEngine::set_listener_volume(float volume) {
    const float v = unit(volume);
    if (v == listener_volume_) return;
    listener_volume_ = v;
    on_listener_volume_changed(v);
}

void AudioEngine::set_group_volumes(float music, float effects) {
    const float m = unit(music), e = unit(effects);
    if (m == music_volume_ && e == effects_volume_) return;
    music_volume_ = m;
    effects_volume_ = e;
    on_group_volumes_changed();
}

float AudioEngine::heard_volume(const AudioSource& source) const {
    if (source.is_muted()) return 0.0f;
    return source.volume() * (source.is_music() ? music_volume_ : effects_volume_);
}

void AudioEngine::play_clip_at_point(const AudioClip& clip, const glm::vec3& position, float volume) {
    if (!clip.is_valid()) {
        log().write("AUDIO: play_clip_at_point without a clip, nothing played");
        return;
    }
    OneShot shot;
    shot.clip = clip.name;
    shot.volume = unit(volume);
    shot.position = position;
    shot.at_point = true;
    record(std::move(shot), nullptr);
}

void AudioEngine::record(OneShot shot, AudioSource* source) {
    if (one_shots_.size() >= kMaxRecorded) {
        // Dropping 5000 entries at once means the survivors are shifted once per 5000 one-shots,
        // not on each one.
        one_shots_.erase(one_shots_.begin(), one_shots_.begin() + static_cast<long>(kMaxRecorded / 2));
    }
    ++one_shot_total_;
    one_shots_.push_back(shot);
    on_one_shot(shot, source);  // a copy: the hook may play another one-shot and grow the record
}

}  // namespace av
