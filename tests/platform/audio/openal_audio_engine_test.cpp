/*
 * Exercises the OpenAL engine end to end: sources and one-shots are driven through the world, and
 * the outcome is read back with raw OpenAL queries instead of the engine's own view. The fixture
 * writes small WAV files to a temporary folder, makes that the content folder, opens the engine
 * and hands it to the world, keeping a plain pointer for inspection. Some effects are expected
 * right after a call, while positions, removals and reclaimed voices are checked after a world
 * step. The factory tests at the end use no fixture and check which engine comes back with sound
 * wanted, unwanted or unavailable.
 */
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <glm/geometric.hpp>

#include "app/services.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_audio_engine.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scenes/content.h"
#include "tests/platform/prefs/temp_dir.h"

namespace av {
namespace {

constexpr int kRate = 22050;

// content/sounds/NAME.wav: 22050 Hz mono 16-bit, as scripts/make_sounds writes them.
void write_sound(const std::filesystem::path& dir, const std::string& name, double seconds) {
    // The fraction is cut off, and the sizes below derive from this count: 4.0 seconds give 88200
    // frames, which is 176400 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(dir / (name + ".wav"), std::ios::binary);
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the byte order of
    // the host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint32_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>((v >> 8) & 0xff));
    };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus two bytes per frame.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    // Format 1 is uncompressed PCM, followed by one channel. The byte rate, block size and bit
    // depth after it must agree with 16-bit mono: 44100 bytes per second, 2 bytes per frame, 16
    // bits.
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    // A sawtooth that wraps about every 676 frames. Frame 338 yields 32786, which a reader of
    // signed samples takes as -32750.
    for (std::uint32_t i = 0; i < frames; ++i) u16((i * 97) & 0xffff);
}

// Starting from 0 gives a defined result even if OpenAL refuses the query, since a refused call
// leaves the destination alone. The error stays pending and is caught in TearDown.
ALint al_int(ALuint source, ALenum what) {
    ALint v = 0;
    alGetSourcei(source, what, &v);
    return v;
}

float al_float(ALuint source, ALenum what) {
    ALfloat v = 0;
    alGetSourcef(source, what, &v);
    return v;
}

glm::vec3 al_position(ALuint source) {
    glm::vec3 p{0.0f};
    alGetSource3f(source, AL_POSITION, &p.x, &p.y, &p.z);
    return p;
}

/// Waits (in real time: OpenAL mixes on its own thread) until `done`; false
/// when it has not happened within a generous while.
bool eventually(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the deadline, so it runs at least once. Callers may step the
    // world inside it, which makes each poll one more frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Counts the log lines holding both texts, starting at index from. Callers note the log size
// beforehand, so lines left by earlier tests in the same process do not count.
std::size_t lines_with(const std::string& a, const std::string& b, std::size_t from) {
    std::size_t n = 0;
    for (std::size_t i = from; i < log().lines().size(); ++i) {
        const std::string& line = log().lines()[i];
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
    }
    return n;
}

// The tests play through OpenAL Soft's null backend, which mixes in real time
// with no sound card.
class OpenAlEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the engine is opened, because the library picks its backend when it
        // initialises.
        setenv("ALSOFT_DRIVERS", "null", 1);
        const auto sounds = dir_.path() / "sounds";
        std::filesystem::create_directories(sounds);
        write_sound(sounds, "long", 4.0);
        write_sound(sounds, "blip", 0.02);
        write_sound(sounds, "broken", 1.0);
        // The header takes 44 bytes, so 16 bytes or 8 samples remain, while the data chunk still
        // announces 44100 bytes.
        std::filesystem::resize_file(sounds / "broken.wav", 60);  // a header that promises more than is there
        // Kept so that TearDown can put it back and so that the test of the shipped sounds can
        // find the real content.
        previous_content_ = content_dir();
        set_content_dir(dir_.path());

        auto engine = OpenAlAudioEngine::open();
        ASSERT_NE(engine, nullptr) << "OpenAL Soft's null backend gave no device";
        // Taken before the move, after which the local pointer can no longer be relied on. The
        // world holds the engine from here on, so this pointer is good only as long as the world
        // keeps it.
        engine_ = engine.get();
        world_.set_audio(std::move(engine));
        world_.add_system(SystemSlot::Audio, *engine_);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at its assertion, and then there is no engine
        // whose errors could be asked for. OpenAL keeps the first error until it is read, so this
        // one check covers the calls of the whole test.
        if (engine_) {
            EXPECT_EQ(alGetError(), AL_NO_ERROR) << "an OpenAL call was refused";
        }
        set_content_dir(previous_content_);
    }

    // Puts a source on a new object of its own and gives it a clip; playing is left to the caller.
    AudioSource& source(const std::string& name, const std::string& clip) {
        auto& s = world_.create_object(name).add_component<AudioSource>();
        s.set_clip(AudioClip::named(clip));
        return s;
    }
    ALuint al_of(const AudioSource& s) const { return engine_->al_source(s); }

    // Members are destroyed in reverse order, so the world and its engine go before the folder the
    // sounds were written to.
    TempDir dir_;
    std::filesystem::path previous_content_;
    av::app::StandaloneWorld world_;
    OpenAlAudioEngine* engine_ = nullptr;
};

TEST_F(OpenAlEngineTest, SourceStateReachesOpenAl) {
    AudioSource& s = source("Engine", "long");
    const ALuint al = al_of(s);
    // OpenAL never hands out 0 as a source name, so a non-zero value means the source already has
    // one before its first play.
    ASSERT_NE(al, 0u);
    EXPECT_NE(al_int(al, AL_BUFFER), 0);
    EXPECT_NE(al_int(al, AL_SOURCE_STATE), AL_PLAYING);

    s.play();
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_PLAYING);
    s.set_loop(true);
    EXPECT_EQ(al_int(al, AL_LOOPING), AL_TRUE);
    s.pause();
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_PAUSED);
    s.un_pause();
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_PLAYING);

    s.set_volume(0.5f);
    EXPECT_FLOAT_EQ(al_float(al, AL_GAIN), 0.5f);
    // Muting only silences the gain. The volume of 0.5 is remembered and comes back below.
    s.set_mute(true);
    EXPECT_EQ(al_float(al, AL_GAIN), 0.0f);
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_PLAYING);  // muted sources go on unheard
    s.set_mute(false);
    EXPECT_FLOAT_EQ(al_float(al, AL_GAIN), 0.5f);

    // OpenAL receives the size of the pitch without its sign, so -2 arrives as 2.
    s.set_pitch(-2.0f);
    EXPECT_FLOAT_EQ(al_float(al, AL_PITCH), 2.0f);
    // A pitch of 0 holds the sound: the component still counts as playing while the OpenAL source
    // is paused, so the two states differ here on purpose.
    s.set_pitch(0.0f);
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_PAUSED);
    s.set_pitch(1.0f);
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_FLOAT_EQ(al_float(al, AL_PITCH), 1.0f);

    s.set_loop(false);
    EXPECT_EQ(al_int(al, AL_LOOPING), AL_FALSE);
    s.stop();
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(OpenAlEngineTest, PlayStartsOverAndUnPauseGoesOn) {
    AudioSource& s = source("Music", "long");
    s.set_loop(true);
    const ALuint al = al_of(s);
    // 11025 samples, out of 88200 in the clip. Once playback is past this mark, an offset below it
    // shows a restart, with ample room for the little that is mixed before the query.
    const int half_second = kRate / 2;
    const auto past_half_a_second = [&] {
        world_.step(0.02f);
        return al_int(al, AL_SAMPLE_OFFSET) >= half_second;
    };
    s.play();
    ASSERT_TRUE(eventually(past_half_a_second));
    s.play();  // again, while playing
    EXPECT_LT(al_int(al, AL_SAMPLE_OFFSET), half_second);

    ASSERT_TRUE(eventually(past_half_a_second));
    s.pause();
    const ALint held = al_int(al, AL_SAMPLE_OFFSET);
    world_.step(0.02f);
    s.un_pause();
    // Equality is allowed because the mixer may not have advanced yet. A restart would show as an
    // offset below the held one.
    EXPECT_GE(al_int(al, AL_SAMPLE_OFFSET), held);

    // Held by a pitch of 0, then going on.
    world_.step(0.02f);
    s.set_pitch(0.0f);
    const ALint frozen = al_int(al, AL_SAMPLE_OFFSET);
    world_.step(0.02f);
    s.set_pitch(1.0f);
    EXPECT_GE(al_int(al, AL_SAMPLE_OFFSET), frozen);

    world_.step(0.02f);
    s.pause();
    s.play();  // from paused: from the start
    EXPECT_EQ(al_int(al, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_LT(al_int(al, AL_SAMPLE_OFFSET), half_second);
}

TEST_F(OpenAlEngineTest, ClipsAreSharedAndAChangeStopsTheSource) {
    AudioSource& a = source("A", "long");
    AudioSource& b = source("B", "long");
    // Equal buffer names mean that both sources use one loaded copy of the clip.
    EXPECT_EQ(al_int(al_of(a), AL_BUFFER), al_int(al_of(b), AL_BUFFER));

    a.play();
    a.set_clip(AudioClip::named("blip"));
    EXPECT_FALSE(a.is_playing());
    EXPECT_NE(al_int(al_of(a), AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_NE(al_int(al_of(a), AL_BUFFER), al_int(al_of(b), AL_BUFFER));
    a.set_clip(AudioClip{});
    // Buffer 0 is OpenAL's way of saying that nothing is attached.
    EXPECT_EQ(al_int(al_of(a), AL_BUFFER), 0);
}

TEST_F(OpenAlEngineTest, RemovedSourceReleasesItsAlSource) {
    AudioSource& s = source("Ring", "long");
    s.play();
    // The name is read while the component still exists, since the reference cannot be used once
    // the step has carried out the removal.
    const ALuint al = al_of(s);
    ASSERT_EQ(alIsSource(al), AL_TRUE);
    world_.remove(s.object());
    world_.step(0.02f);
    EXPECT_EQ(alIsSource(al), AL_FALSE);
}

TEST_F(OpenAlEngineTest, MalformedFileIsLoggedOnceAndStaysSilent) {
    const std::size_t from = log().lines().size();
    AudioSource& a = source("A", "broken");
    AudioSource& b = source("B", "broken");
    a.play();
    b.play();
    // Two sources and a one-shot all ask for the broken clip, yet the log may gain only one line
    // for it.
    a.play_one_shot(AudioClip::named("broken"));
    world_.step(0.02f);
    EXPECT_EQ(al_int(al_of(a), AL_BUFFER), 0);
    EXPECT_EQ(al_int(al_of(b), AL_BUFFER), 0);
    EXPECT_EQ(engine_->one_shots_sounding(), 0u);
    EXPECT_EQ(lines_with("AUDIO: [broken]", "stays silent", from), 1u);

    // A missing file is a silent placeholder, not worth a line.
    source("C", "not_made_yet").play();
    EXPECT_EQ(lines_with("AUDIO: [not_made_yet]", "", from), 0u);
}

TEST_F(OpenAlEngineTest, PositionsFollowObjectsAndTheMainCamera) {
    AudioSource& s = source("Engine", "long");
    s.object().transform().set_position({1.0f, 2.0f, 3.0f});

    SceneObject& other = world_.create_object("Other camera");  // first in scene order, but not the main one
    other.add_component<Camera>();
    other.transform().set_position({-50.0f, 0.0f, 0.0f});
    SceneObject& eye = world_.create_object("MainCamera");
    // The tag singles out this camera. If the engine took the first one in the scene, the listener
    // would end up at x = -50.
    eye.set_tag("MainCamera");
    eye.add_component<Camera>();
    eye.transform().set_position({10.0f, 0.0f, 5.0f});
    eye.transform().set_euler({0.0f, 90.0f, 0.0f});  // heading along world +x
    world_.step(0.02f);

    const glm::vec3 p = al_position(al_of(s));
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);  // OpenAL's axes are right-handed

    glm::vec3 listener{0.0f};
    alGetListener3f(AL_POSITION, &listener.x, &listener.y, &listener.z);
    EXPECT_FLOAT_EQ(listener.x, 10.0f);
    EXPECT_FLOAT_EQ(listener.z, -5.0f);
    ALfloat o[6] = {};
    alGetListenerfv(AL_ORIENTATION, o);
    const glm::vec3 at{o[0], o[1], o[2]};
    const glm::vec3 up{o[3], o[4], o[5]};
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    // What is on the camera's right is heard on the right.
    const glm::vec3 heard_right = glm::cross(at, up);
    const glm::vec3 camera_right = eye.transform().right();
    // Turned by 90 degrees, the camera has its right along world -z, or (0, 0, 1) once z is
    // flipped. The cross product of (1, 0, 0) and (0, 1, 0) is the same vector, so the dot product
    // is 1.
    EXPECT_NEAR(glm::dot(heard_right, glm::vec3(camera_right.x, camera_right.y, -camera_right.z)), 1.0f, 1e-5f);

    s.object().transform().set_position({4.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(al_position(al_of(s)).x, 1.0f);  // followed once per frame
    world_.step(0.02f);
    EXPECT_FLOAT_EQ(al_position(al_of(s)).x, 4.0f);
}

TEST_F(OpenAlEngineTest, OneShotsUsePooledVoicesThatAreReclaimed) {
    world_.audio().play_clip_at_point(AudioClip::named("blip"), {0.0f, 0.0f, 5.0f}, 0.5f);
    EXPECT_EQ(engine_->one_shots_sounding(), 1u);
    // The blip lasts 20 ms of real time, so the world is stepped until its voice has been given
    // back.
    ASSERT_TRUE(eventually([&] {
        world_.step(0.02f);
        return engine_->one_shots_sounding() == 0;
    }));

    // Recorded, but nothing to hear: a muted source, a clip with no file.
    AudioSource& s = source("Button", "long");
    s.set_mute(true);
    s.play_one_shot(AudioClip::named("blip"));
    world_.audio().play_clip_at_point(AudioClip::named("not_made_yet"), {});
    // Three are on record: the first blip, the muted button's and the clip without a file.
    EXPECT_EQ(world_.audio().one_shots().size(), 3u);
    EXPECT_EQ(engine_->one_shots_sounding(), 0u);

    for (std::size_t i = 0; i < OpenAlAudioEngine::kOneShotVoices + 4; ++i) {
        // Each one sits at a different x, so they are not merged as the same sound at one place
        // and really do overfill the pool by four.
        world_.audio().play_clip_at_point(AudioClip::named("long"), {static_cast<float>(i), 0.0f, 0.0f});
    }
    EXPECT_EQ(engine_->one_shots_sounding(), OpenAlAudioEngine::kOneShotVoices);  // the oldest were cut off
}

TEST_F(OpenAlEngineTest, TheSameOneShotTwiceInAFrameAtOnePlaceSoundsOnceAtTheLouderVolume) {
    AudioSource& button = source("Button", "long");
    button.play_one_shot(AudioClip::named("long"), 0.3f);
    button.play_one_shot(AudioClip::named("long"), 0.8f);
    button.play_one_shot(AudioClip::named("long"), 0.5f);
    EXPECT_EQ(world_.audio().one_shots().size(), 3u) << "every one is still recorded";
    EXPECT_EQ(engine_->one_shots_sounding(), 1u);

    world_.audio().play_clip_at_point(AudioClip::named("long"), {0.0f, 0.0f, 9.0f});
    EXPECT_EQ(engine_->one_shots_sounding(), 2u) << "elsewhere is another sound";
    world_.step(0.02f);
    // The clip runs for 4 seconds, so the two earlier voices are still sounding and the count
    // rises from 2 to 3.
    button.play_one_shot(AudioClip::named("long"));
    EXPECT_EQ(engine_->one_shots_sounding(), 3u) << "a later frame is another press";
}

TEST_F(OpenAlEngineTest, EveryShippedSoundLoads) {
    // Clips are looked up in the content folder, so the real one must be back before any source is
    // made.
    set_content_dir(previous_content_);
    for (const auto& [folder, extension] : {std::pair{"sounds", ".wav"}, std::pair{"music", ".ogg"}}) {
        const auto dir = previous_content_ / folder;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != extension) continue;
            const std::string name = entry.path().stem().string();
            EXPECT_NE(al_int(al_of(source(name, name)), AL_BUFFER), 0) << name;
        }
    }
}

TEST_F(OpenAlEngineTest, ListenerGainIsTheListenerVolume) {
    world_.audio().set_listener_volume(0.25f);
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
}

TEST(OpenAlFactoryTest, SoundWantedGetsOpenAl) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    // The returned engine is a temporary and is gone when this statement ends, before the silent
    // one is made.
    EXPECT_NE(dynamic_cast<OpenAlAudioEngine*>(make_audio_engine(true).get()), nullptr);
    // Noted after the first engine, so only lines logged while making the silent one can fail the
    // check below.
    const std::size_t from = log().lines().size();
    const auto silent = make_audio_engine(false);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(dynamic_cast<OpenAlAudioEngine*>(silent.get()), nullptr);
    EXPECT_FALSE(log().contains("AUDIO:", from));
}

// OpenAL Soft reads ALSOFT_DRIVERS once per process, so the run without a
// device happens in a fresh process of its own.
TEST(OpenAlFactoryTest, NoDeviceRunsSilent) {
    // This style starts the test program anew for the child. A plain fork would inherit a library
    // that may already have read the variable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            const auto engine = make_audio_engine(true);
            const bool silent = engine && !dynamic_cast<OpenAlAudioEngine*>(engine.get()) &&
                                log().contains("AUDIO: no sound device; running silent");
            std::exit(silent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace av
