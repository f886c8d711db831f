/*
 * Tests the audio bookkeeping that works without a sound device: when a source counts as playing,
 * which one-shots get recorded and which hooks a backend receives. A source counts game time
 * against its clip's length in 0.1 s steps, so these tests need only a name and a length and no
 * real sound. The engine keeps a bounded list of recent one-shots beside a running total, and a
 * recording backend checks the order of the hooks. The last tests write small WAV files to show
 * where a clip gets its length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/services.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/scenes/content.h"
#include "tests/platform/prefs/temp_dir.h"

namespace av {
namespace {

// NaN compares false with everything, so a plain pair of range checks would let it through. The
// setters need a defined result for it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Gives the length directly, so the timing tests do not depend on sound files.
AudioClip clip_of(std::string name, float length) {
    AudioClip c;
    c.name = std::move(name);
    c.length = length;
    return c;
}

/// A backend that records what a real one would be told.
class RecordingEngine : public AudioEngine {
public:
    // One line per hook call, in the order they arrive; the hook test compares the whole list, so
    // an extra or missing call fails it.
    std::vector<std::string> events;

protected:
    void on_source_created(AudioSource& s) override { events.push_back("created " + s.object().name()); }
    void on_source_destroyed(AudioSource& s) override { events.push_back("destroyed " + s.object().name()); }
    // Notes the playing state at the moment of the hook, which shows that the source has already
    // changed when the backend is told.
    void on_source_changed(AudioSource& s) override {
        events.push_back("changed " + s.object().name() + (s.is_playing() ? " playing" : " silent"));
    }
    // The source is null for a sound played at a point, so it must be checked before its object's
    // name is read.
    void on_one_shot(const OneShot& shot, AudioSource* source) override {
        events.push_back("one-shot " + shot.clip + (source ? " from " + source->object().name() : " at point"));
    }
    void on_listener_volume_changed(float v) override { events.push_back("listener " + std::to_string(v)); }
};

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : source(world.create_object("Engine").add_component<AudioSource>()) {
        source.set_clip(clip_of("engine_start", 0.5f));
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.step(0.1f);
    }

    // Declared before source, which the constructor obtains from an object in this world.
    av::app::StandaloneWorld world;
    AudioSource& source;
};

// The 0.5 s clip is still playing after 0.4 s and has ended by 0.6 s. The exact 0.5 s mark is
// skipped, where float rounding would decide. Unlike an animation clip, which rests at its end, a
// finished source goes back to time 0.
TEST_F(AudioSourceTest, NonLoopingSourceStopsAfterItsClipLength) {
    EXPECT_FALSE(source.is_playing());
    source.play();
    EXPECT_TRUE(source.is_playing());
    run(4);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.time(), 0.4f, 1e-5);
    run(2);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(source.time(), 0.0f);
}

// Playback advances by real step × time scale × pitch. At scale 0.5, nine frames give 0.45 s and
// eleven give 0.55 s, past the end. At scale 1 and pitch 2 a frame counts 0.2 s, so two frames
// reach 0.4 and the third ends the clip.
TEST_F(AudioSourceTest, LengthPassesInGameTimeScaledByPitch) {
    world.set_time_scale(0.0f);
    source.play();
    run(20);
    EXPECT_TRUE(source.is_playing());  // paused game: nothing timed moves

    world.set_time_scale(0.5f);
    run(9);  // 0.45 s of game time
    EXPECT_TRUE(source.is_playing());
    run(2);
    EXPECT_FALSE(source.is_playing());

    world.set_time_scale(1.0f);
    source.set_pitch(2.0f);
    source.play();
    run(2);
    EXPECT_TRUE(source.is_playing());
    run(1);
    EXPECT_FALSE(source.is_playing());
}

// 1.2 s in a 0.5 s loop is two full rounds and 0.2 s left over, and the time reports only that
// rest.
TEST_F(AudioSourceTest, LoopingSourceGoesOn) {
    source.set_loop(true);
    source.play();
    run(12);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4);
}

// A paused source is neither playing nor stopped: it keeps its time at 0.2 over ten frames and
// goes on from there. Stop clears both the time and the paused state, so a later un_pause has
// nothing to resume.
TEST_F(AudioSourceTest, PauseHoldsAndUnPauseGoesOn) {
    source.play();
    run(2);
    source.pause();
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(source.is_paused());
    run(10);
    EXPECT_NEAR(source.time(), 0.2f, 1e-5);
    source.un_pause();
    EXPECT_TRUE(source.is_playing());
    run(2);
    EXPECT_NEAR(source.time(), 0.4f, 1e-5);
    source.stop();
    EXPECT_FALSE(source.is_playing());
    EXPECT_FALSE(source.is_paused());
    EXPECT_EQ(source.time(), 0.0f);
    source.un_pause();  // nothing to go on with
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayNeedsAClipAndALiveSource) {
    source.set_clip({});
    source.play();
    EXPECT_FALSE(source.is_playing());

    // The clip is put back first, so that the refusal below can only come from the disabled
    // source.
    source.set_clip(clip_of("engine_start", 0.5f));
    source.set_enabled(false);
    const std::size_t from = log().lines().size();
    source.play();
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(log().contains("AUDIO: [Engine] cannot play", from));

    source.set_enabled(true);
    source.play();
    source.object().set_active(false);  // going inactive silences it
    EXPECT_FALSE(source.is_playing());
}

// The new clip is in place but silent; a caller who wants to hear it has to call play again.
TEST_F(AudioSourceTest, ChangingTheClipStops) {
    source.play();
    source.set_clip(clip_of("engine_loop", 2.0f));
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(source.clip().name, "engine_loop");
}

TEST_F(AudioSourceTest, SettersClamp) {
    struct Case {
        float set, volume, pitch;
    };
    // The same value goes to both setters. Volume is held to 0 to 1 and pitch to −3 to 3, so −5
    // gives 0 and −3. NaN turns into silence for the volume but into the normal pitch of 1.
    const std::vector<Case> cases = {
        {0.5f, 0.5f, 0.5f}, {-1.0f, 0.0f, -1.0f}, {2.0f, 1.0f, 2.0f}, {5.0f, 1.0f, 3.0f}, {-5.0f, 0.0f, -3.0f},
        {kNaN, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        source.set_volume(c.set);
        source.set_pitch(c.set);
        EXPECT_EQ(source.volume(), c.volume);
        EXPECT_EQ(source.pitch(), c.pitch);
    }
}

TEST_F(AudioSourceTest, ScenarioNamesPlayingAndMuted) {
    const ClassInfo& info = source.class_info();
    ASSERT_EQ(info.name, "AudioSource");
    const FieldInfo* playing = info.find_field("playing");
    const FieldInfo* muted = info.find_field("muted");
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(muted, nullptr);

    EXPECT_EQ(playing->get(&source), false);
    source.play();
    EXPECT_EQ(playing->get(&source), true);
    run(6);
    EXPECT_EQ(playing->get(&source), false);  // the field follows the state
    // Writing this field acts on the source: true starts it and false stops it, so a scenario
    // needs no method call.
    EXPECT_EQ(playing->set(&source, true, {}), "");
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(playing->set(&source, false, {}), "");
    EXPECT_FALSE(source.is_playing());

    EXPECT_EQ(muted->get(&source), false);
    source.set_mute(true);
    // "muted" and "mute" are two names for one state, and setting it through either the method or
    // the field shows in both.
    EXPECT_EQ(muted->get(&source), true);
    EXPECT_EQ(info.find_field("mute")->get(&source), true);
    EXPECT_EQ(muted->set(&source, false, {}), "");
    EXPECT_FALSE(source.is_muted());

    // Writing by name clamps as the setter does, so 3 is accepted without an error and stored as
    // 1.
    EXPECT_EQ(info.find_field("volume")->set(&source, 3, {}), "");
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_NE(info.find_field("time")->set(&source, 0.3, {}).find("read-only"), std::string::npos);
    EXPECT_EQ(info.find_method("play")->call(source, nlohmann::json::array()), "");
    EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheirVolumes) {
    AudioEngine& audio = world.audio();
    // Set before the shots, because the record holds the position of the source's object for those
    // played from a source.
    source.object().transform().set_position({1, 2, 3});
    source.play_one_shot(clip_of("click", 0.1f));
    source.play_one_shot(clip_of("gear_out", 0.1f), 0.7f);
    source.play_one_shot(clip_of("loud", 0.1f), 4.0f);
    source.set_mute(true);
    source.play_one_shot(clip_of("quiet", 0.1f), -1.0f);
    audio.play_clip_at_point(clip_of("explosion", 1.0f), {10, 0, -5}, 0.25f);

    // A reference to the engine's own list and not a copy, which is why the later size check would
    // notice further shots.
    const std::vector<OneShot>& shots = audio.one_shots();
    ASSERT_EQ(shots.size(), 5u);
    struct Expected {
        const char* clip;
        float volume;
        bool at_point;
        const char* source;
        glm::vec3 position;
        bool muted;
    };
    // The volumes are the clamped ones: 4 became 1 and −1 became 0. Mute is kept in a flag of its
    // own. A shot at a point has no source name and carries the position it was given.
    const std::vector<Expected> expected = {
        {"click", 1.0f, false, "Engine", {1, 2, 3}, false},
        {"gear_out", 0.7f, false, "Engine", {1, 2, 3}, false},
        {"loud", 1.0f, false, "Engine", {1, 2, 3}, false},
        {"quiet", 0.0f, false, "Engine", {1, 2, 3}, true},
        {"explosion", 0.25f, true, "", {10, 0, -5}, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].clip);
        EXPECT_EQ(shots[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(shots[i].volume, expected[i].volume);
        EXPECT_EQ(shots[i].at_point, expected[i].at_point);
        EXPECT_EQ(shots[i].source, expected[i].source);
        EXPECT_EQ(shots[i].position, expected[i].position);
        EXPECT_EQ(shots[i].muted, expected[i].muted);
    }
    EXPECT_FALSE(source.is_playing());  // one-shots leave the source's own state alone

    // No clip, or a source that is not live: nothing is recorded.
    source.play_one_shot({});
    audio.play_clip_at_point({}, {0, 0, 0});
    source.set_enabled(false);
    source.play_one_shot(clip_of("click", 0.1f));
    EXPECT_EQ(shots.size(), 5u);
    EXPECT_EQ(audio.one_shot_total(), 5u);

    // Clearing empties the list but not the total, so a count taken before stays comparable
    // afterwards.
    audio.clear_one_shots();
    EXPECT_TRUE(audio.one_shots().empty());
    EXPECT_EQ(audio.one_shot_total(), 5u);
}

// The first JSON argument is only a name, which is turned into a clip before the call; the second
// is the volume.
TEST_F(AudioSourceTest, OneShotByName) {
    const MethodInfo* m = source.class_info().find_method("play_one_shot");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->call(source, nlohmann::json::array({"button_click", 0.5})), "");
    ASSERT_EQ(world.audio().one_shots().size(), 1u);
    EXPECT_EQ(world.audio().one_shots()[0].clip, "button_click");
    EXPECT_FLOAT_EQ(world.audio().one_shots()[0].volume, 0.5f);
}

TEST(AudioEngineTest, ListenerVolumeIsClamped) {
    struct Case {
        float set, expected;
    };
    // The same 0 to 1 range as a source's volume, with NaN again ending up as silence.
    const std::vector<Case> cases = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.3f, 0.3f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {kNaN, 0.0f}};
    AudioEngine audio;
    EXPECT_EQ(audio.listener_volume(), 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        audio.set_listener_volume(c.set);
        EXPECT_EQ(audio.listener_volume(), c.expected);
    }
}

TEST(AudioEngineTest, TheRecordKeepsTheNewest) {
    AudioEngine audio;
    // Ten more than the record may hold. Clips are named by their index, so the last entry must be
    // n − 1, while the total counts the dropped ones too.
    const std::size_t n = AudioEngine::kMaxRecorded + 10;
    for (std::size_t i = 0; i < n; ++i) audio.play_clip_at_point(clip_of(std::to_string(i), 1.0f), {0, 0, 0});
    // Checks an upper bound and not an exact size, which leaves the engine free to drop old
    // entries in batches.
    EXPECT_LE(audio.one_shots().size(), AudioEngine::kMaxRecorded);
    EXPECT_EQ(audio.one_shots().back().clip, std::to_string(n - 1));
    EXPECT_EQ(audio.one_shot_total(), n);
}

TEST(AudioEngineTest, BackendHooksFollowTheSources) {
    av::app::StandaloneWorld world;
    auto engine = std::make_unique<RecordingEngine>();
    // Taken before the engine is moved into the world. The object itself stays where it is on the
    // heap, so the reference holds as long as the world keeps this engine.
    RecordingEngine& rec = *engine;
    world.set_audio(std::move(engine));

    SceneObject& o = world.create_object("Horn");
    AudioSource& s = o.add_component<AudioSource>();
    s.set_clip(clip_of("horn", 0.2f));
    s.play();
    // 0.1 s and then 0.15 s make 0.25 s, past the 0.2 s clip. The end must give exactly one change
    // hook.
    world.step(0.1f);
    world.step(0.15f);  // the clip ends
    s.play_one_shot(clip_of("beep", 0.1f), 0.5f);
    world.audio().play_clip_at_point(clip_of("boom", 1.0f), {0, 0, 0});
    world.audio().set_listener_volume(0.0f);
    world.audio().set_listener_volume(0.0f);  // no change, no hook
    // Removal is completed by the step that follows, which is why the destroyed hook is expected
    // only after it.
    world.remove(o);
    world.step(0.1f);

    // Removal deactivates (a stop of a source already silent: no hook), then destroys.
    const std::vector<std::string> expected = {
        "created Horn",
        "changed Horn silent",   // the clip
        "changed Horn playing",  // play
        "changed Horn silent",   // the end of the clip
        "one-shot beep from Horn",
        "one-shot boom at point",
        "listener 0.000000",
        "destroyed Horn",
    };
    EXPECT_EQ(rec.events, expected);
    EXPECT_EQ(world.audio().one_shots().size(), 2u);  // the base class still records
}

// A detached object is not live yet, so the flag can still be set before attach triggers it.
// Deactivating silences the source, and activating it again must not replay the clip: the flag
// works once.
TEST(AudioSourceAwakeTest, PlayOnAwakePlaysWhenFirstLiveOnly) {
    av::app::StandaloneWorld world;
    SceneObject& o = world.create_detached("Music");
    AudioSource& s = o.add_component<AudioSource>();
    s.set_clip(clip_of("theme", 10.0f));
    s.play_on_awake = true;
    EXPECT_FALSE(s.is_playing());
    world.attach(o);
    EXPECT_TRUE(s.is_playing());
    o.set_active(false);
    o.set_active(true);
    EXPECT_FALSE(s.is_playing());
}

// --- clips and their files ---------------------------------------------------------

void write_wav(const std::filesystem::path& path, std::uint32_t sample_rate, std::uint16_t channels,
               std::uint16_t bits, std::uint32_t frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        // Puts out the lowest byte first by shifting, so the file is little-endian on whatever
        // host the test runs.
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    // Bytes for one sample of all channels together: 16-bit stereo gives 4, 8-bit mono gives 1.
    const std::uint32_t block = channels * bits / 8u;
    const std::uint32_t data = frames * block;
    out << "RIFF";
    // Bytes after this field: 4 for "WAVE", 24 for the format chunk, 12 for the padded extra
    // chunk, and 8 plus the samples. For 8000 bytes of samples that is 8048.
    u32(4 + (8 + 16) + (8 + 4) + (8 + data));
    out << "WAVE";
    out << "LIST";  // a chunk before "fmt " that a reader must skip
    // The stated size leaves out the padding byte. A reader that skips just 3 bytes, without
    // rounding up to an even count, would land one byte before "fmt " and lose its place.
    u32(3);
    out << "abc" << '\0';  // odd size, padded
    out << "fmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(sample_rate);
    u32(sample_rate * block);
    u16(static_cast<std::uint16_t>(block));
    u16(bits);
    out << "data";
    u32(data);
    for (std::uint32_t i = 0; i < data; ++i) out.put('\0');
}

// Points the process-wide content directory at a temporary one and puts the old one back at the
// end, so later tests find their own files.
class AudioClipFilesTest : public ::testing::Test {
protected:
    AudioClipFilesTest() : previous_(content_dir()) {
        std::filesystem::create_directories(dir_.path() / "sounds");
        set_content_dir(dir_.path());
    }
    ~AudioClipFilesTest() override { set_content_dir(previous_); }

    TempDir dir_;
    std::filesystem::path previous_;
};

// Length is frames divided by sample rate: 4000 / 8000 is 0.5 s, and 66150 / 22050 is 3 s in
// stereo as well, since a frame covers both channels. Names without a usable file fall back to 1
// s, which keeps timing defined.
TEST_F(AudioClipFilesTest, LengthComesFromTheWavHeaderOrIsOneSecond) {
    write_wav(dir_.path() / "sounds" / "engine_loop.wav", 8000, 1, 16, 4000);     // 0.5 s
    write_wav(dir_.path() / "sounds" / "stereo.wav", 22050, 2, 16, 22050 * 3);    // 3 s
    {
        // The inner block closes the stream, so the text is on disk before the clip is looked up.
        std::ofstream junk(dir_.path() / "sounds" / "broken.wav");
        junk << "not a wav file";
    }
    EXPECT_FLOAT_EQ(AudioClip::named("engine_loop").length, 0.5f);
    EXPECT_FLOAT_EQ(AudioClip::named("stereo").length, 3.0f);
    EXPECT_EQ(AudioClip::named("missing").length, 1.0f);
    EXPECT_EQ(AudioClip::named("missing").name, "missing");
    EXPECT_EQ(AudioClip::named("../escape").length, 1.0f);
    const std::size_t from = log().lines().size();
    EXPECT_EQ(AudioClip::named("broken").length, 1.0f);
    // An unreadable file still gives a clip of 1 s, but it leaves a line in the log.
    EXPECT_TRUE(log().contains("AUDIO: [broken]", from));
    EXPECT_FALSE(AudioClip::named("").is_valid());
}

TEST_F(AudioClipFilesTest, CodecReadsANameOrNull) {
    write_wav(dir_.path() / "sounds" / "click.wav", 8000, 1, 8, 800);  // 0.1 s
    const RefResolver none;
    AudioClip c;
    // Loading by name also looks up the file, so the length of 800 / 8000 = 0.1 s comes along
    // although the JSON holds only the name.
    ASSERT_EQ(FieldCodec<AudioClip>::from_json("click", c, none), "");
    EXPECT_EQ(c.name, "click");
    EXPECT_FLOAT_EQ(c.length, 0.1f);
    EXPECT_EQ(FieldCodec<AudioClip>::to_json(c), "click");
    // Null is a valid value meaning no clip. It has to clear what c held before, and it is written
    // back as null. An empty string is an error instead.
    ASSERT_EQ(FieldCodec<AudioClip>::from_json(nullptr, c, none), "");
    EXPECT_FALSE(c.is_valid());
    EXPECT_EQ(FieldCodec<AudioClip>::to_json(c), nullptr);
    EXPECT_NE(FieldCodec<AudioClip>::from_json(3, c, none), "");
    EXPECT_NE(FieldCodec<AudioClip>::from_json("", c, none), "");
    std::vector<AudioClip> list;
    // Entries are read one by one: a name without a file gets the 1 s fallback, and a null keeps
    // its place as an invalid clip, so the indexes stay as written.
    ASSERT_EQ(FieldCodec<std::vector<AudioClip>>::from_json({"click", "other", nullptr}, list, none), "");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0].length, 0.1f);
    EXPECT_EQ(list[1].length, 1.0f);
    EXPECT_FALSE(list[2].is_valid());
}

}  // namespace
}  // namespace av
