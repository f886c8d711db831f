#pragma once
// A sound source on a scene object: a clip it plays (looping or once), with
// volume, pitch and mute, and clips played once over it (button clicks).
// The world's AudioEngine is told of every change; the silent engine keeps
// only the state, so in headless runs a source "plays" for its clip's length
// of game time (scaled by |pitch|), then stops.
//
// Scene file: {"class": "AudioSource", "fields": {"clip": "engine_loop", "loop": true,
//              "volume": 0.8, "pitch": 1, "mute": false, "play_on_awake": true}}
// Names for the scenario runner: "playing" (is playing; setting true plays or
// un-pauses, false stops) and "muted" (the same as "mute").

#include "platform/audio/audio_clip.h"
#include "platform/core/registry.h"

namespace av {

class AudioSource : public Component {
public:
    /// Plays the clip once, when the source first goes live (not on later re-activations).
    bool play_on_awake = false;

    /// Plays the clip from its start. Not live (inactive or disabled) or no
    /// clip: nothing happens (the former logs).
    void play();
    /// Holds a playing clip where it is.
    void pause();
    /// Goes on with a paused clip.
    void un_pause();
    /// Stops and rewinds.
    void stop();
    /// Plays `clip` once over this source, at `volume` (0..1, clamped), beside
    /// whatever the source plays; does not change is_playing. Recorded in the
    /// engine's one_shots(). Not live or no clip: logs, plays nothing.
    void play_one_shot(const AudioClip& clip, float volume = 1.0f);

    bool is_playing() const { return state_ == State::Playing; }
    bool is_paused() const { return state_ == State::Paused; }
    /// Seconds into the clip.
    float time() const { return time_; }

    const AudioClip& clip() const { return clip_; }
    /// Changing the clip stops the source.
    void set_clip(AudioClip clip);
    /// 0..1.
    float volume() const { return volume_; }
    /// Clamped into 0..1; NaN sets 0.
    void set_volume(float volume);
    /// Playback rate, −3..3 (1: as recorded).
    float pitch() const { return pitch_; }
    /// Clamped into −3..3; NaN sets 1.
    void set_pitch(float pitch);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    /// A muted source goes on playing unheard.
    bool is_muted() const { return mute_; }
    void set_mute(bool mute);
    /// In the mix's music group (AudioEngine::music_volume) rather than the effects.
    bool is_music() const { return music_; }
    void set_music(bool music);

    void on_created() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_destroyed() override;
    void on_frame() override;

    static void bind(Binder<AudioSource>& b);

private:
    enum class State { Stopped, Playing, Paused };

    void set_state(State state);
    void set_playing(bool playing);
    void changed();
    std::string label() const;

    AudioClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool music_ = false;

    State state_ = State::Stopped;
    float time_ = 0.0f;
    bool awoken_ = false;
    bool registered_ = false;  // the engine knows this source (between on_created and on_destroyed)
};

}  // namespace av
