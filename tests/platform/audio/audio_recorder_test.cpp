// Recording through the loopback engine: what a source plays is heard at its
// pitch, every frame's samples are written (no drift over uneven frames), the
// limiter keeps peaks under its ceiling without touching quiet sound, and the
// compressed music decodes.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio_recorder.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/master_limiter.h"
#include "platform/audio/ogg_vorbis.h"
#include "platform/audio/openal_audio_engine.h"
#include "platform/core/world.h"
#include "platform/scenes/content.h"
#include "tests/platform/prefs/temp_dir.h"
#include "tests/support/wav_analysis.h"

namespace av {
namespace {

// Serves both as the sample rate and as the number of samples, which makes the file exactly one
// second long. With a whole number of periods in it, the loop joins without a click.
constexpr int kToneRate = 22050;

// content/sounds/NAME.wav: a sine of `hz` (a whole number of periods in 1 s), at half scale.
void write_tone(const std::filesystem::path& dir, const std::string& name, double hz) {
    std::vector<std::int16_t> samples(kToneRate);
    for (int i = 0; i < kToneRate; ++i) {
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(16000.0 * std::sin(2.0 * M_PI * hz * i / kToneRate)));
    }
    std::ofstream out(dir / (name + ".wav"), std::ios::binary);
    // Writes the integer's bytes as they lie in memory, which matches the little-endian WAV format
    // only on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 36 bytes of "WAVE", format chunk and data header, plus
    // 44100 bytes of samples.
    u32(36 + kToneRate * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kToneRate);
    // Bytes per second: 22050 samples of one 16-bit channel, so two bytes each.
    u32(kToneRate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(kToneRate * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
}

// Sets up a world whose audio engine renders into memory, with a content directory that holds one
// generated tone. The temporary directory is declared before the world, so it outlives the world
// and its engine.
class AudioRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loopback device needs no backend, but the library settles on its
        // backends when first used: the null one, as the other OpenAL tests want.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::filesystem::create_directories(dir_.path() / "sounds");
        write_tone(dir_.path() / "sounds", "tone", 441.0);
        // The content directory is a process-wide setting. It is saved for TearDown to put back,
        // and switched before a clip is looked up by name.
        previous_content_ = content_dir();
        set_content_dir(dir_.path());
        std::string error;
        auto engine = OpenAlAudioEngine::open_loopback(AudioRecorder::kSampleRate, error);
        ASSERT_NE(engine, nullptr) << error;
        // The plain pointer has to be taken before the move below, which hands ownership to the
        // world and leaves the local one empty.
        engine_ = engine.get();
        world_.set_audio(std::move(engine));
        world_.add_system(SystemSlot::Audio, *engine_);
    }
    void TearDown() override { set_content_dir(previous_content_); }

    // Looping lets the one-second file sound for as long as a test records. The clip is set before
    // play, since changing the clip stops a source.
    AudioSource& tone(float pitch, float volume) {
        auto& s = world_.create_object("Tone").add_component<AudioSource>();
        s.set_clip(AudioClip::named("tone"));
        s.set_loop(true);
        s.set_pitch(pitch);
        s.set_volume(volume);
        s.play();
        return s;
    }

    // Runs `frames` frames of `dt`, recording each.
    void run(AudioRecorder& recorder, int frames, double dt) {
        for (int i = 0; i < frames; ++i) {
            // The world moves first, so the recorder takes the samples for a frame whose changes
            // have been applied. Both get the same dt, which keeps sound and game time together.
            world_.step(static_cast<float>(dt));
            recorder.advance(dt);
        }
    }

    std::filesystem::path file(const std::string& name) const { return dir_.path() / (name + ".wav"); }

    TempDir dir_;
    std::filesystem::path previous_content_;
    World world_;
    OpenAlAudioEngine* engine_ = nullptr;
};

TEST_F(AudioRecorderTest, ASourceIsHeardAtItsPitch) {
    struct Case {
        float pitch;
        double heard_hz;
    };
    // Pitch multiplies the frequency of the 441 Hz file: 2 gives 882 Hz and 0.5 gives 220.5 Hz.
    for (const Case c : {Case{1.0f, 441.0}, Case{2.0f, 882.0}, Case{0.5f, 220.5}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = tone(c.pitch, 1.0f);
        {
            // The recorder lives in its own block, so it is finished and destroyed before the file
            // is read and before the next case reuses the same name.
            AudioRecorder recorder(*engine_, file("pitch"));
            ASSERT_EQ(recorder.error(), "");
            run(recorder, 60, 1.0 / 60.0);
            ASSERT_TRUE(recorder.finish()) << recorder.error();
        }
        const auto take = test_support::read_wav(file("pitch"));
        ASSERT_TRUE(take.has_value());
        const double heard = test_support::dominant_frequency(take->mono(0.25, 0.5), take->sample_rate, 100, 1200, 0.5);
        EXPECT_NEAR(heard, c.heard_hz, 2.0);
        // Takes the tone out before the next case, where two sources would otherwise sound
        // together. The zero-length step lets the world process the removal without moving time.
        world_.remove(source.object());
        world_.step(0.0f);
    }
}

TEST_F(AudioRecorderTest, EveryFrameIsWrittenWithoutDrift) {
    tone(1.0f, 0.5f);
    // The four frame lengths below run for 0.75 s each, as 45, 30, 15 and 108 frames. Where a
    // frame does not hold a whole number of samples, the remainder must carry over, or the total
    // would miss exactly 3 s.
    AudioRecorder recorder(*engine_, file("frames"));
    // Uneven frames that add up to 3 s.
    for (double dt : {1.0 / 60.0, 1.0 / 40.0, 0.05, 1.0 / 144.0}) run(recorder, static_cast<int>(std::lround(0.75 / dt)), dt);
    ASSERT_TRUE(recorder.finish()) << recorder.error();
    EXPECT_EQ(recorder.frames_written(), 3u * AudioRecorder::kSampleRate);
    const auto take = test_support::read_wav(file("frames"));
    ASSERT_TRUE(take.has_value());
    EXPECT_EQ(take->channels, 2);
    EXPECT_EQ(take->sample_rate, AudioRecorder::kSampleRate);
    EXPECT_EQ(take->samples[0].size(), 3u * AudioRecorder::kSampleRate);
}

TEST(MasterLimiter, KeepsPeaksUnderTheCeilingAndLeavesQuietSoundAlone) {
    MasterLimiter limiter(44100, -1.2f, 0.25f);
    // Samples are interleaved in pairs, one per channel. In the loud buffer one channel peaks at
    // 1.6 and the other at 0.3.
    std::vector<float> quiet, loud;
    for (int i = 0; i < 4410; ++i) {
        const float v = std::sin(static_cast<float>(i) * 0.05f);
        quiet.push_back(0.5f * v);
        quiet.push_back(-0.5f * v);
        loud.push_back(1.6f * v);
        loud.push_back(0.3f * v);
    }
    // The limiter works in place, so a copy is kept. The comparison is exact: below the ceiling
    // not a single bit may change.
    const std::vector<float> quiet_in = quiet;
    limiter.process(quiet);
    EXPECT_EQ(quiet, quiet_in);

    limiter.process(loud);
    float peak = 0.0f;
    for (float v : loud) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, limiter.ceiling());
    EXPECT_GT(peak, 0.95f * limiter.ceiling()) << "turned down no further than needed";
    EXPECT_LT(limiter.gain(), 1.0f);

    // The gain comes back once the loud part is over.
    std::vector<float> after(2 * 44100, 0.0f);
    limiter.process(after);
    EXPECT_GT(limiter.gain(), 0.99f);
}

TEST(OggVorbis, TheShippedMusicDecodesAndAnythingElseIsAnError) {
    const auto boot = content_path("music/boot_chime.ogg");
    ASSERT_TRUE(boot.has_value());
    std::ifstream in(*boot, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = decode_ogg_vorbis(bytes);
    ASSERT_TRUE(std::holds_alternative<DecodedPcm>(decoded)) << std::get<std::string>(decoded);
    const DecodedPcm& pcm = std::get<DecodedPcm>(decoded);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sample_rate, 44100);
    // The sample count covers both channels, hence the division by two before the rate.
    const double seconds = static_cast<double>(pcm.samples.size()) / 2.0 / pcm.sample_rate;
    const auto length = ogg_length_seconds(*boot);
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(*length, seconds, 0.01);

    // Errors arrive as the string alternative of the result, for random-looking bytes as well as
    // for empty input.
    const std::vector<std::uint8_t> junk(4096, 0x5a);
    EXPECT_TRUE(std::holds_alternative<std::string>(decode_ogg_vorbis(junk)));
    EXPECT_TRUE(std::holds_alternative<std::string>(decode_ogg_vorbis({})));
    EXPECT_FALSE(ogg_length_seconds(*boot / "nothing").has_value());
}

}  // namespace
}  // namespace av
