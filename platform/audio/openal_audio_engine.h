#pragma once
// The audio engine that makes sound, on OpenAL Soft. It keeps the silent
// engine's state (listener volume, the record of one-shots) and plays through
// the default output device:
//   - every AudioSource has one AL source, following its clip, volume, mute,
//     pitch, loop and play / pause / stop;
//   - one-shots play on a small pool of AL sources at their world position,
//     freed again when their clip ends; the same clip asked for again in the
//     same frame at the same place sounds once (at the louder volume);
//   - clips are loaded once per name from their file (sound_file: WAV, or Ogg
//     Vorbis for music); a file that
//     is missing stays silent, one that is malformed is logged once and stays
//     silent;
//   - the listener's gain is the listener volume, and its position and
//     orientation are those of the camera the renderer draws from.
//
// Positions are followed once per frame: the engine is a WorldSystem and does
// it in its render step (SystemSlot::Audio), after every component has moved
// its objects; app/services.h install_sound puts it there.
//
// The world owns the engine (set_audio); remove the system before replacing
// the world's audio engine.
//
// Pitch: OpenAL plays forwards only, at a rate above 0. A negative pitch plays
// forwards at |pitch| (the source's own clock also runs at |pitch|); a pitch of
// 0 holds the clip where it is, paused in OpenAL, while the source still counts
// as playing. One-shots play at pitch 1.
//
// Every source resamples with OpenAL Soft's cubic resampler, named rather than
// left to the machine's configuration. On a sound card the library's output
// limiter is on; a loopback engine (open_loopback) leaves limiting to its
// recorder (AudioRecorder).
//
// Distance: full gain within kFullGainDistance of the listener, falling as
// reference / distance beyond it, and held from kFarthestDistance on, so a
// sound far across a level stays audible.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"

namespace av {

class OpenAlAudioEngine final : public AudioEngine, public WorldSystem {
public:
    /// Opens the default output device (or the one ALSOFT_DRIVERS picks, e.g.
    /// "null" where there is no sound card). Null when no device or context
    /// can be had.
    static std::unique_ptr<OpenAlAudioEngine> open();
    /// An engine on OpenAL Soft's loopback device (ALC_SOFT_loopback): nothing
    /// reaches a sound card; the mix is rendered only when render_samples asks,
    /// so it follows the caller's clock, not real time. Null, with `error`
    /// saying why, when the library cannot.
    static std::unique_ptr<OpenAlAudioEngine> open_loopback(int sample_rate, std::string& error);
    ~OpenAlAudioEngine() override;

    bool is_loopback() const;
    /// Loopback only: mixes the next stereo.size() / 2 frames into `stereo`
    /// (interleaved left, right; full scale ±1). Does nothing on a sound card.
    void render_samples(std::span<float> stereo);

    /// Moves the listener to the camera drawn from and every source to its
    /// object's world position, and frees one-shot voices whose clip has ended.
    void render(World& world) override;

    /// The AL source name that plays `source`; 0 when it has none. For
    /// inspecting what OpenAL was told.
    unsigned al_source(const AudioSource& source) const;
    /// One-shots still sounding (their voices not yet freed).
    std::size_t one_shots_sounding() const;
    /// At most this many one-shots sound at once; another takes the voice of the oldest.
    static constexpr std::size_t kOneShotVoices = 16;
    /// Sources asked of OpenAL: a scene's sound players, the one-shots, and room to spare.
    static constexpr std::size_t kMonoSources = 64;
    static constexpr std::size_t kStereoSources = 8;
    /// World units (metres).
    static constexpr float kFullGainDistance = 100.0f;
    static constexpr float kFarthestDistance = 400.0f;

protected:
    void on_source_created(AudioSource& source) override;
    void on_source_destroyed(AudioSource& source) override;
    void on_source_changed(AudioSource& source) override;
    void on_one_shot(const OneShot& shot, AudioSource* source) override;
    void on_listener_volume_changed(float volume) override;

private:
    struct Al;
    explicit OpenAlAudioEngine(std::unique_ptr<Al> al);

    std::unique_ptr<Al> al_;
};

/// The engine for a run: OpenAL when `want_sound` and a device opens, else the
/// silent engine (logging "AUDIO: no sound device; running silent" when sound
/// was wanted). Never fails.
std::unique_ptr<AudioEngine> make_audio_engine(bool want_sound);

}  // namespace av
