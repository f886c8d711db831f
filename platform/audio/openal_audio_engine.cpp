#include "platform/audio/openal_audio_engine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/ogg_vorbis.h"
#include "platform/audio/openal_wav.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"

namespace av {

static_assert(std::is_same_v<ALuint, unsigned>, "al_source() hands out AL names as unsigned");
// WAV samples go to OpenAL as they are stored, and 16-bit WAV is little-endian.
static_assert(std::endian::native == std::endian::little, "16-bit samples would need swapping on this machine");

namespace {

// Sounds are small (seconds of 22 kHz mono, a minute of compressed music); a file far larger than that is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// The world is left-handed (z forward), OpenAL right-handed (a listener looks
// down −z): mirroring z keeps left on the left.
glm::vec3 to_al(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

void set_position(ALuint source, const glm::vec3& world_position) {
    const glm::vec3 p = to_al(world_position);
    alSource3f(source, AL_POSITION, p.x, p.y, p.z);
}

ALenum al_format(const WavPcm& pcm) {
    if (pcm.channels == 1) return pcm.bits_per_sample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return pcm.bits_per_sample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = std::to_string(size) + " bytes is too large for a sound";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// The index of OpenAL Soft's cubic resampler; -1 where it has none. Named
// rather than left to the library's configuration, so that a pitched loop
// sounds (and records) the same on every machine, and cleaner than linear.
ALint cubic_resampler() {
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
    const auto name_of = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (!name_of) return -1;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (ALint i = 0; i < count; ++i) {
        const ALchar* name = name_of(AL_RESAMPLER_NAME_SOFT, i);
        if (name && std::string_view(name) == "Cubic") return i;
    }
    return -1;
}

// A new AL source with the engine's distance attenuation and `resampler`
// (-1: the library's default); 0 when OpenAL has none to give.
ALuint new_source(ALint resampler) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcef(source, AL_REFERENCE_DISTANCE, OpenAlAudioEngine::kFullGainDistance);
    alSourcef(source, AL_MAX_DISTANCE, OpenAlAudioEngine::kFarthestDistance);
    if (resampler >= 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, resampler);
    return source;
}

// What OpenAL was last told to do with a source.
enum class Run { Stopped, Playing, Held };

// The settings of an AudioSource as last applied.
struct Seen {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playing = false;
    bool paused = false;
    bool operator==(const Seen&) const = default;
};

Seen seen_of(const AudioSource& s) {
    return {s.clip().name, s.volume(), s.pitch(), s.loop(), s.is_muted(), s.is_playing(), s.is_paused()};
}

struct Voice {
    ALuint source = 0;  // 0: OpenAL had none to give; the source stays silent
    Seen seen;
    Run run = Run::Stopped;
    float held_at = 0.0f;  // the source's time when OpenAL last held it
};

struct OneShotVoice {
    ALuint source = 0;
    bool sounding = false;
    std::uint64_t started = 0;  // order of starting, to find the oldest
    // What it plays, where, how loud and in which frame it started.
    ALuint buffer = 0;
    glm::vec3 position{0.0f};
    float gain = 0.0f;
    std::uint64_t frame = 0;
};

}  // namespace

struct OpenAlAudioEngine::Al {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render_samples = nullptr;  // set for a loopback device only
    ALint resampler = -1;  // cubic_resampler() of this context
    std::unordered_map<std::string, ALuint> buffers;  // by clip name; 0: no playable file
    std::unordered_map<const AudioSource*, Voice> voices;
    std::vector<OneShotVoice> one_shots;
    std::uint64_t one_shots_started = 0;
    std::uint64_t frame = 0;  // counts render() calls

    // `c` is current.
    Al(ALCdevice* d, ALCcontext* c) : device(d), context(c), resampler(cubic_resampler()) {}
    Al(const Al&) = delete;
    Al& operator=(const Al&) = delete;

    ~Al() {
        make_current();
        // Sources first: a buffer still attached to a source cannot be deleted.
        for (auto& [owner, voice] : voices) {
            if (voice.source) alDeleteSources(1, &voice.source);
        }
        for (OneShotVoice& v : one_shots) alDeleteSources(1, &v.source);
        for (auto& [name, buffer] : buffers) {
            if (buffer) alDeleteBuffers(1, &buffer);
        }
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // Another engine (a test's) may have made its context current since.
    void make_current() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // The buffer of a clip, loaded on first use. A clip whose file is missing is
    // a silent placeholder (AudioClip); a malformed file is logged once.
    ALuint buffer(const std::string& clip) {
        if (clip.empty()) return 0;
        if (const auto found = buffers.find(clip); found != buffers.end()) return found->second;
        ALuint& cached = buffers[clip];
        const auto file = sound_file(clip);
        if (!file) return cached;
        std::string error;
        if (const auto bytes = read_file(*file, error)) {
            if (file->extension() == ".ogg") {
                const auto decoded = decode_ogg_vorbis(*bytes);
                if (const auto* pcm = std::get_if<DecodedPcm>(&decoded)) {
                    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(pcm->samples.data()),
                                                            pcm->samples.size() * sizeof(std::int16_t));
                    cached = upload({pcm->channels, 16, pcm->sample_rate, raw}, error);
                } else {
                    error = std::get<std::string>(decoded);
                }
            } else {
                const auto decoded = decode_wav(*bytes);
                if (const auto* pcm = std::get_if<WavPcm>(&decoded)) {
                    cached = upload(*pcm, error);
                } else {
                    error = std::get<std::string>(decoded);
                }
            }
        }
        if (!cached) log().write("AUDIO: [" + clip + "] " + file->string() + ": " + error + "; the clip stays silent");
        return cached;
    }

    static ALuint upload(const WavPcm& pcm, std::string& error) {
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            error = "OpenAL has no buffer to spare";
            return 0;
        }
        alBufferData(buffer, al_format(pcm), pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size()),
                     pcm.sample_rate);
        if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            error = std::string("OpenAL refused the samples (") + alGetString(e) + ")";
            return 0;
        }
        return buffer;
    }

    // The voice of a source, made on first use: also for a source that was
    // created before this engine became the world's.
    Voice& voice(const AudioSource& s) {
        const auto found = voices.find(&s);
        if (found != voices.end()) return found->second;
        Voice& v = voices[&s];
        v.source = new_source(resampler);
        if (!v.source) {
            log().write("AUDIO: [" + s.object().name() + "] OpenAL has no source to spare; this source stays silent");
            return v;
        }
        set_position(v.source, s.transform().position());
        return v;
    }

    void apply(Voice& v, const AudioSource& s) {
        const Seen now = seen_of(s);
        // Every setter reports only real changes, so a report with nothing
        // changed while playing is play() again: start over.
        const bool restart = now.playing && now == v.seen;
        const bool clip_changed = now.clip != v.seen.clip;
        v.seen = now;
        if (!v.source) return;
        if (clip_changed) {
            alSourceStop(v.source);  // a playing source cannot change its buffer
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer(now.clip)));
            v.run = Run::Stopped;
        }
        alSourcef(v.source, AL_GAIN, now.mute ? 0.0f : now.volume);
        const float rate = std::abs(now.pitch);
        if (rate > 0.0f) alSourcef(v.source, AL_PITCH, rate);
        alSourcei(v.source, AL_LOOPING, now.loop ? AL_TRUE : AL_FALSE);

        const Run want = now.playing ? (rate > 0.0f ? Run::Playing : Run::Held) : now.paused ? Run::Held : Run::Stopped;
        switch (want) {
            case Run::Stopped:
                if (v.run != Run::Stopped) alSourceStop(v.source);
                break;
            case Run::Held:
                if (v.run == Run::Playing) alSourcePause(v.source);
                if (v.run != Run::Held) v.held_at = s.time();
                break;
            case Run::Playing:
                if (v.run == Run::Playing && !restart) break;
                // A held source's clock stands still, so a clock that moved is
                // play() (which rewinds it), not un_pause. A source held before its
                // clock ever moved cannot tell the two apart and goes on.
                // alSourcePlay resumes a paused source and restarts any other.
                if (restart || (v.run == Run::Held && s.time() != v.held_at)) alSourceRewind(v.source);
                alSourcePlay(v.source);
                break;
        }
        v.run = want;
    }

    void reclaim_one_shots() {
        for (OneShotVoice& v : one_shots) {
            if (!v.sounding) continue;
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) v.sounding = false;
        }
    }

    // A free one-shot voice: a finished one, a new one while the pool has room,
    // else the oldest still sounding (cut off). Null when OpenAL gives none at all.
    OneShotVoice* one_shot_voice() {
        reclaim_one_shots();
        for (OneShotVoice& v : one_shots) {
            if (!v.sounding) return &v;
        }
        if (one_shots.size() < kOneShotVoices) {
            if (const ALuint source = new_source(resampler)) {
                one_shots.push_back({source, false, 0});
                return &one_shots.back();
            }
        }
        if (one_shots.empty()) return nullptr;
        OneShotVoice& oldest = *std::min_element(one_shots.begin(), one_shots.end(),
                                                 [](const auto& a, const auto& b) { return a.started < b.started; });
        alSourceStop(oldest.source);
        return &oldest;
    }
};

OpenAlAudioEngine::OpenAlAudioEngine(std::unique_ptr<Al> al) : al_(std::move(al)) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, listener_volume());
}

OpenAlAudioEngine::~OpenAlAudioEngine() = default;

namespace {

// A context on `device` made current; null (and the device closed) when it cannot be had.
ALCcontext* open_context(ALCdevice* device, std::vector<ALCint> attributes) {
    // Room for every source a scene has and the one-shots, not the library's
    // default of 256: each source it allows costs it its mixing memory up front.
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, static_cast<ALCint>(OpenAlAudioEngine::kMonoSources),
                                         ALC_STEREO_SOURCES, static_cast<ALCint>(OpenAlAudioEngine::kStereoSources), 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return context;
}

}  // namespace

std::unique_ptr<OpenAlAudioEngine> OpenAlAudioEngine::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // The library's own limiter keeps a loud moment from clipping the speakers.
    std::vector<ALCint> attributes;
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    ALCcontext* context = open_context(device, attributes);
    if (!context) return nullptr;
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    log().write(std::string("AUDIO: playing through OpenAL device \"") + (name ? name : "?") + "\"");
    return std::unique_ptr<OpenAlAudioEngine>(new OpenAlAudioEngine(std::make_unique<Al>(device, context)));
}

std::unique_ptr<OpenAlAudioEngine> OpenAlAudioEngine::open_loopback(int sample_rate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    const auto open_device =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open_device && supported && render ? open_device(nullptr) : nullptr;
    if (!device) {
        error = "OpenAL cannot open a loopback device";
        return nullptr;
    }
    if (!supported(device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        error = "OpenAL cannot render " + std::to_string(sample_rate) + " Hz stereo float samples";
        return nullptr;
    }
    // Plain stereo panning (no HRTF) and no library limiter: the recorder limits the master itself.
    std::vector<ALCint> attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, sample_rate, ALC_HRTF_SOFT, ALC_FALSE};
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    ALCcontext* context = open_context(device, attributes);
    if (!context) {
        error = "OpenAL cannot make a context on its loopback device";
        return nullptr;
    }
    auto al = std::make_unique<Al>(device, context);
    al->render_samples = render;
    return std::unique_ptr<OpenAlAudioEngine>(new OpenAlAudioEngine(std::move(al)));
}

bool OpenAlAudioEngine::is_loopback() const { return al_->render_samples != nullptr; }

void OpenAlAudioEngine::render_samples(std::span<float> stereo) {
    if (!al_->render_samples || stereo.size() < 2) return;
    al_->make_current();
    al_->render_samples(al_->device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

void OpenAlAudioEngine::render(World& world) {
    al_->make_current();
    ++al_->frame;
    if (const Camera* camera = find_render_camera(world)) {
        const Transform& t = camera->transform();
        const glm::vec3 p = to_al(t.position());
        const glm::vec3 at = to_al(t.forward());
        const glm::vec3 up = to_al(t.up());
        const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
        alListener3f(AL_POSITION, p.x, p.y, p.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }
    for (const auto& [source, voice] : al_->voices) {
        if (voice.source) set_position(voice.source, source->transform().position());
    }
    al_->reclaim_one_shots();
}

unsigned OpenAlAudioEngine::al_source(const AudioSource& source) const {
    const auto found = al_->voices.find(&source);
    return found == al_->voices.end() ? 0 : found->second.source;
}

std::size_t OpenAlAudioEngine::one_shots_sounding() const {
    return static_cast<std::size_t>(
        std::count_if(al_->one_shots.begin(), al_->one_shots.end(), [](const OneShotVoice& v) { return v.sounding; }));
}

void OpenAlAudioEngine::on_source_created(AudioSource& source) {
    al_->make_current();
    al_->apply(al_->voice(source), source);
}

void OpenAlAudioEngine::on_source_destroyed(AudioSource& source) {
    const auto found = al_->voices.find(&source);
    if (found == al_->voices.end()) return;
    al_->make_current();
    if (found->second.source) alDeleteSources(1, &found->second.source);
    al_->voices.erase(found);
}

void OpenAlAudioEngine::on_source_changed(AudioSource& source) {
    al_->make_current();
    al_->apply(al_->voice(source), source);
}

void OpenAlAudioEngine::on_one_shot(const OneShot& shot, AudioSource* source) {
    if (shot.muted) return;
    al_->make_current();
    const ALuint buffer = al_->buffer(shot.clip);
    if (!buffer) return;
    const float gain = shot.volume * (source ? source->volume() : 1.0f);
    // One press may ask for its click several times in a frame: started
    // together at one place the copies would only add up to one louder
    // sound, so they sound once, at the loudest volume asked for.
    for (OneShotVoice& v : al_->one_shots) {
        if (v.sounding && v.frame == al_->frame && v.buffer == buffer && v.position == shot.position) {
            if (gain > v.gain) alSourcef(v.source, AL_GAIN, v.gain = gain);
            return;
        }
    }
    OneShotVoice* v = al_->one_shot_voice();
    if (!v) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(v->source, AL_GAIN, gain);
    set_position(v->source, shot.position);
    alSourcePlay(v->source);
    v->sounding = true;
    v->started = ++al_->one_shots_started;
    v->buffer = buffer;
    v->position = shot.position;
    v->gain = gain;
    v->frame = al_->frame;
}

void OpenAlAudioEngine::on_listener_volume_changed(float volume) {
    al_->make_current();
    alListenerf(AL_GAIN, volume);
}

std::unique_ptr<AudioEngine> make_audio_engine(bool want_sound) {
    if (!want_sound) return std::make_unique<AudioEngine>();
    if (auto engine = OpenAlAudioEngine::open()) return engine;
    log().write("AUDIO: no sound device; running silent");
    return std::make_unique<AudioEngine>();
}

}  // namespace av
