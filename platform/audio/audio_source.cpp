/*
 * Runs the play state and clock of one source and reports to the world's engine through changed().
 * Scene callbacks drive it: creation registers the source, the first activation may start it, each
 * frame moves the clock, deactivation stops it and destruction unregisters it. The clock follows
 * game time and not the sound device, so a clip ends at the same point with any backend.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace av {

std::string AudioSource::label() const { return "AUDIO: [" + object().name() + "] "; }

void AudioSource::changed() {
    // Before registration a change is only stored; on_created() then hands over the source with
    // its current settings.
    if (registered_) world().audio().source_changed(*this);
}

void AudioSource::set_state(State state) {
    // Rewound before the report, so a backend that reads time() in its hook sees 0.
    if (state == State::Stopped) time_ = 0.0f;
    if (state_ == state) return;
    state_ = state;
    changed();
}

void AudioSource::play() {
    if (!is_live()) {
        log().write(label() + "cannot play a source that is inactive or disabled");
        return;
    }
    if (!clip_.is_valid()) return;
    // The OpenAL backend tells play() from un_pause() by this clock. Paused at 2.5 s, play()
    // reports 0 and the sound is rewound, while un_pause() reports 2.5 and it resumes.
    time_ = 0.0f;
    if (state_ == State::Playing) {
        // set_state() would return early for Playing to Playing, so the restart is reported
        // directly.
        changed();  // restarted: the backend rewinds
        return;
    }
    set_state(State::Playing);
}

void AudioSource::pause() {
    if (state_ == State::Playing) set_state(State::Paused);
}

void AudioSource::un_pause() {
    if (state_ == State::Paused) set_state(State::Playing);
}

void AudioSource::stop() { set_state(State::Stopped); }

// Setting true on a source that already plays does nothing, unlike play(), which would restart it.
void AudioSource::set_playing(bool playing) {
    if (!playing) {
        stop();
    } else if (state_ == State::Paused) {
        un_pause();
    } else if (state_ == State::Stopped) {
        play();
    }
}

void AudioSource::play_one_shot(const AudioClip& clip, float volume) {
    if (!is_live()) {
        log().write(label() + "cannot play a one-shot on a source that is inactive or disabled");
        return;
    }
    if (!clip.is_valid()) {
        log().write(label() + "play_one_shot without a clip, nothing played");
        return;
    }
    OneShot shot;
    shot.clip = clip.name;
    shot.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    shot.position = transform().position();
    shot.source = object().name();
    // A muted one-shot is still recorded; the flag keeps the mute state of this moment, whatever
    // is set later.
    shot.muted = mute_;
    world().audio().record(std::move(shot), this);
}

void AudioSource::set_clip(AudioClip clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    state_ = State::Stopped;  // one change below covers the stop too
    time_ = 0.0f;
    changed();
}

void AudioSource::set_volume(float volume) {
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    changed();
}

void AudioSource::set_pitch(float pitch) {
    // NaN becomes 1 because a pitch of 0 would freeze the clock in on_frame().
    const float p = std::isnan(pitch) ? 1.0f : std::clamp(pitch, -3.0f, 3.0f);
    if (p == pitch_) return;
    pitch_ = p;
    changed();
}

void AudioSource::set_loop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    changed();
}

void AudioSource::set_mute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    changed();
}

void AudioSource::set_music(bool music) {
    if (music == music_) return;
    music_ = music;
    changed();
}

void AudioSource::on_created() {
    registered_ = true;
    world().audio().source_created(*this);
}

void AudioSource::on_activated() {
    if (awoken_) return;
    // Set even when nothing plays, so turning play_on_awake on after the first activation has no
    // effect.
    awoken_ = true;
    if (play_on_awake) play();
}

// A source that goes inactive or is disabled falls silent; play_on_awake does not replay it later.
void AudioSource::on_deactivated() { stop(); }

void AudioSource::on_destroyed() {
    if (!registered_) return;
    // Cleared before the engine is told, because a later change reaching the OpenAL backend would
    // make it a new voice for a source that is going away.
    registered_ = false;
    world().audio().source_destroyed(*this);
}

void AudioSource::on_frame() {
    if (state_ != State::Playing) return;
    const float length = clip_.length;
    // The clock runs forward for negative pitch too: a 3 s clip at pitch -1.5 ends after 2 s.
    time_ += world().dt() * std::abs(pitch_);
    if (loop_) {
        // The remainder is kept so that loops do not drift: 2.05 s into a 2 s clip becomes 0.05 s.
        // The length test keeps fmod from dividing by zero, which would give NaN.
        if (length > 0.0f && time_ >= length) time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        set_state(State::Stopped);
    }
}

void AudioSource::bind(Binder<AudioSource>& b) {
    // Values set by name go through the setters, so they are clamped and reported; play_on_awake
    // is a plain field because only on_activated() reads it.
    b.property("clip", &AudioSource::clip, &AudioSource::set_clip);
    b.property("volume", &AudioSource::volume, &AudioSource::set_volume);
    b.property("pitch", &AudioSource::pitch, &AudioSource::set_pitch);
    b.property("loop", &AudioSource::loop, &AudioSource::set_loop);
    b.property("mute", &AudioSource::is_muted, &AudioSource::set_mute);
    b.field("play_on_awake", &AudioSource::play_on_awake);
    b.property("playing", &AudioSource::is_playing, &AudioSource::set_playing);
    b.property("muted", &AudioSource::is_muted, &AudioSource::set_mute);
    b.property("time", &AudioSource::time, nullptr);
    b.method("play", &AudioSource::play);
    b.method("pause", &AudioSource::pause);
    b.method("un_pause", &AudioSource::un_pause);
    b.method("stop", &AudioSource::stop);
    b.method("play_one_shot", &AudioSource::play_one_shot);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::AudioSource, "AudioSource")
