// The sound player: effects at its own position, the three source groups and
// the switches that govern them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/services.h"
#include "game/sound/MyAudioSettings.h"
#include "game/sound/PlaySound.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

// One step of simulated time, about 0.0167 s. The waits below are sums of such steps, so they end
// on a frame boundary and not on the exact second asked for.
constexpr float kFrame = 1.0f / 60.0f;

// A row ties a play method to the clip field it must read. Both are pointers to members, so a loop
// can apply them to whichever player it is given.
struct Effect {
    const char* operation;
    void (PlaySound::*play)();
    av::AudioClip PlaySound::*clip;
    // Both bounds are inclusive. Equal bounds therefore pin one exact volume, as with 0.7 and 0.7,
    // while 0.2 and 0.3 accept whatever lies between.
    float min_volume;
    float max_volume;
};

// The operation string also names the clip in give_every_clip, so each must be unique, or a method
// that played another row's clip could pass. An effect without a row here escapes the three tests
// that loop over this table.
const Effect kEffects[] = {
    {"PlayButtonSound", &PlaySound::PlayButtonSound, &PlaySound::buttonClickSound, 1.0f, 1.0f},
    {"play_Typing_Sound1", &PlaySound::play_Typing_Sound1, &PlaySound::typing_Sound, 0.2f, 0.3f},
    {"PlayCrashSound", &PlaySound::PlayCrashSound, &PlaySound::explosionSound, 1.0f, 1.0f},
    {"PlaysplashSound", &PlaySound::PlaysplashSound, &PlaySound::splashSound, 1.0f, 1.0f},
    {"PlayCollectSound", &PlaySound::PlayCollectSound, &PlaySound::collectSound, 1.0f, 1.0f},
    {"PlayStarSound", &PlaySound::PlayStarSound, &PlaySound::star_Sound, 1.0f, 1.0f},
    {"PlayGearInSound", &PlaySound::PlayGearInSound, &PlaySound::landing_in, 1.0f, 1.0f},
    {"PlayGearOutSound", &PlaySound::PlayGearOutSound, &PlaySound::landing_out, 1.0f, 1.0f},
    {"PlayLandedSuccessfullySound", &PlaySound::PlayLandedSuccessfullySound, &PlaySound::LandedSuccessfully, 1.0f, 1.0f},
    {"PlayCompleteSound", &PlaySound::PlayCompleteSound, &PlaySound::mission_complete, 1.0f, 1.0f},
    {"PlayFailedSound", &PlaySound::PlayFailedSound, &PlaySound::mission_failed, 1.0f, 1.0f},
    {"PlayFollowRouteSound", &PlaySound::PlayFollowRouteSound, &PlaySound::follow_route_line, 1.0f, 1.0f},
    {"PlayOutOfRouteSound", &PlaySound::PlayOutOfRouteSound, &PlaySound::out_of_route, 1.0f, 1.0f},
    {"PlayPassThroughSound", &PlaySound::PlayPassThroughSound, &PlaySound::pass_through_squares, 1.0f, 1.0f},
    {"PlaySlowSpeedSound", &PlaySound::PlaySlowSpeedSound, &PlaySound::slow_speed_down, 1.0f, 1.0f},
    {"PlayIncreaseSpeedSound", &PlaySound::PlayIncreaseSpeedSound, &PlaySound::increase_speed, 1.0f, 1.0f},
    {"PlayWelldoneSound", &PlaySound::PlayWelldoneSound, &PlaySound::Welldone, 1.0f, 1.0f},
    {"PlayBrakeSound", &PlaySound::PlayBrakeSound, &PlaySound::brake, 0.7f, 0.7f},
    {"PlayLovely_seaside_Sound", &PlaySound::PlayLovely_seaside_Sound, &PlaySound::lovely_seaside, 1.0f, 1.0f},
    {"PlayDont_WorrySound", &PlaySound::PlayDont_WorrySound, &PlaySound::dont_worry, 1.0f, 1.0f},
    {"PlayO_myGoshSound", &PlaySound::PlayO_myGoshSound, &PlaySound::oh_my_gosh, 1.0f, 1.0f},
    {"PlayThe_Engine_blownSound", &PlaySound::PlayThe_Engine_blownSound, &PlaySound::the_engine_is_almost_to_blow,
     1.0f, 1.0f},
};

av::AudioClip clip_named(const std::string& name) { return av::AudioClip{name, 1.0f}; }

class PlaySoundTest : public ::testing::Test {
protected:
    // The world is a member and already exists here, but it is still empty. The sound switches and
    // PlaySound::instance are static and outlive a single test, so they are reset before anything
    // is created.
    void SetUp() override { av::reset_shared_state(); }

    // The player, placed below a moved parent so its world position differs from its local one.
    PlaySound& make_player() {
        av::SceneObject& rig = world.create_object("Rig");
        rig.transform().set_local_position({10.0f, 2.0f, -3.0f});
        // Only translations are set, so the world position is the plain sum of both: 10+1, 2+1 and
        // -3+1 give (11, 3, -2).
        av::SceneObject& holder = world.create_object("SoundPlayer", &rig);
        holder.transform().set_local_position({1.0f, 1.0f, 1.0f});
        return holder.add_component<PlaySound>();
    }

    // Every effect clip present, each named after its field.
    void give_every_clip(PlaySound& player) {
        // The clip carries the name of the play method, so explosionSound receives "clip of
        // PlayCrashSound". That is the text a recorded shot is compared with.
        for (const Effect& e : kEffects) player.*e.clip = clip_named(std::string("clip of ") + e.operation);
    }

    // A looping source, already playing.
    av::AudioSource& make_playing_source(const std::string& name) {
        // The source is started directly and not through the player, so a later pause can only be
        // something done to it afterwards.
        auto& source = world.create_object(name).add_component<av::AudioSource>();
        source.set_clip(clip_named(name + "_loop"));
        source.set_loop(true);
        source.play();
        return source;
    }

    // Music, aircraft and flight sources, one each, all playing.
    struct Groups {
        av::AudioSource* music;
        av::AudioSource* plane;
        av::AudioSource* fly;
    };
    // Each list is replaced by a single source, which the world owns. The tests call this before
    // their first frame, so the player has its groups when time starts to run.
    Groups give_groups(PlaySound& player) {
        Groups g{&make_playing_source("Music"), &make_playing_source("Engine"), &make_playing_source("Flight")};
        player.awakeAudioSources = {g.music};
        player.PlaneAudioSources = {g.plane};
        player.FlyAudioSources = {g.fly};
        return g;
    }

    // Steps until the summed time reaches the request, overshooting by up to a frame: 0.09 s needs
    // six steps, because five only reach 0.083 s.
    void run_for(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) world.step(kFrame);
    }

    const std::vector<av::OneShot>& shots() { return world.audio().one_shots(); }

    av::app::StandaloneWorld world;
};

TEST_F(PlaySoundTest, EachEffectPlaysItsClipOnceAtThePlayersPositionWithItsVolume) {
    PlaySound& player = make_player();
    give_every_clip(player);
    // The sum of the rig's and the holder's offsets. A shot at the holder's local (1, 1, 1) would
    // fail the comparison.
    const glm::vec3 where{11.0f, 3.0f, -2.0f};

    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.operation);
        // Shots accumulate in the engine, so the list is emptied to make the count below belong to
        // this effect alone.
        world.audio().clear_one_shots();
        (player.*e.play)();
        // This has to be an assertion that stops the test, because front() on an empty list is
        // undefined.
        ASSERT_EQ(shots().size(), 1u);
        const av::OneShot& shot = shots().front();
        EXPECT_EQ(shot.clip, std::string("clip of ") + e.operation);
        EXPECT_TRUE(shot.at_point);
        EXPECT_EQ(shot.position, where);
        EXPECT_GE(shot.volume, e.min_volume);
        EXPECT_LE(shot.volume, e.max_volume);
    }
}

TEST_F(PlaySoundTest, MissingClipsAreSilentWithoutComplaint) {
    PlaySound& player = make_player();
    // The log may already hold lines from earlier work, so only those added from this point on are
    // searched.
    const std::size_t log_start = av::log().lines().size();

    for (const Effect& e : kEffects) (player.*e.play)();

    EXPECT_TRUE(shots().empty());
    EXPECT_FALSE(av::log().contains("AUDIO", log_start));
}

TEST_F(PlaySoundTest, EffectsOffSilenceEffectsAndPauseAircraftAndFlightButNotMusic) {
    // The switch is stored before the settings component and the player are created, so neither
    // can start up with another value.
    world.prefs().set_int("SFX", 0);
    world.create_object("AudioSettings").add_component<MyAudioSettings>();
    PlaySound& player = make_player();
    give_every_clip(player);
    const Groups groups = give_groups(player);

    // Long enough to pass the start delay, which the music test below places between about 0.1 s
    // and 0.15 s.
    run_for(0.2f);
    EXPECT_TRUE(groups.plane->is_paused());
    EXPECT_TRUE(groups.fly->is_paused());
    EXPECT_TRUE(groups.music->is_playing());

    // Every clip is present here, so the silence comes from the switch and not from a missing
    // clip.
    for (const Effect& e : kEffects) (player.*e.play)();
    EXPECT_TRUE(shots().empty());
}

TEST_F(PlaySoundTest, MusicOffPausesMusicOnlyOnceTheStartDelayHasPassed) {
    world.prefs().set_int("BackgroundSound", 0);
    PlaySound& player = make_player();
    const Groups groups = give_groups(player);
    // Checked before a frame has run: the stored value has already reached the static switch, so
    // the music that still plays below is held back by the delay alone.
    ASSERT_EQ(MyAudioSettings::background, 0);

    run_for(0.09f);  // first frame, then most of the delay
    EXPECT_TRUE(groups.music->is_playing());

    // Three or four more frames carry the total past the delay. The aircraft and flight sources
    // must be untouched by the music switch.
    run_for(0.05f);
    EXPECT_TRUE(groups.music->is_paused());
    EXPECT_TRUE(groups.plane->is_playing());
    EXPECT_TRUE(groups.fly->is_playing());
}

TEST_F(PlaySoundTest, FlightPauseHoldsFlightSourcesAndTheFlightCheckRestartsThem) {
    PlaySound& player = make_player();
    const Groups groups = give_groups(player);
    // Lets the start delay pass first, so that the states read below result from the two calls and
    // not from the start-up.
    run_for(0.2f);

    player.flySound_Pause();
    EXPECT_TRUE(groups.fly->is_paused());
    EXPECT_TRUE(groups.plane->is_playing());
    EXPECT_TRUE(groups.music->is_playing());

    player.flySoundCheck();
    EXPECT_TRUE(groups.fly->is_playing());
}

TEST_F(PlaySoundTest, PlayEffectAndPlayOneShotOnASource) {
    struct Case {
        const char* name;
        bool source_has_clip;
        bool clip_given;
        bool loop;
        int sound_effects;
        const char* expected_shot;  // null: no one-shot
        bool expected_playing;
    };
    // A looping request starts the source itself and records no one-shot, whereas a plain one
    // records a shot and leaves the source stopped. With effects off, neither happens.
    const Case cases[] = {
        {"given clip", true, true, false, 1, "given", false},
        {"falls back to the source's clip", true, false, false, 1, "own", false},
        {"no clip at all", false, false, false, 1, nullptr, false},
        {"loop starts the source", true, true, true, 1, nullptr, true},
        {"effects off", true, true, false, 0, nullptr, false},
        {"effects off, loop", true, true, true, 0, nullptr, false},
    };
    using Play = void (*)(av::AudioSource*, const av::AudioClip&, float, bool);
    // Both are static functions of one signature, so the same cases serve for each and no player
    // has to exist.
    const std::pair<const char*, Play> operations[] = {{"PlayEffect", &PlaySound::PlayEffect},
                                                      {"PlayOneShot", &PlaySound::PlayOneShot}};

    for (const auto& [operation, play] : operations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(operation) + ": " + c.name);
            av::AudioSource& source = world.create_object("Speaker").add_component<av::AudioSource>();
            if (c.source_has_clip) source.set_clip(clip_named("own"));
            // Written for every case because the static keeps its value: the last row leaves 0,
            // and the second operation starts again with a row that needs 1.
            MyAudioSettings::soundEffects = c.sound_effects;
            world.audio().clear_one_shots();

            play(&source, c.clip_given ? clip_named("given") : av::AudioClip{}, 0.4f, c.loop);

            if (c.expected_shot) {
                ASSERT_EQ(shots().size(), 1u);
                EXPECT_EQ(shots().front().clip, c.expected_shot);
                EXPECT_EQ(shots().front().source, "Speaker");
                EXPECT_FLOAT_EQ(shots().front().volume, 0.4f);
            } else {
                EXPECT_TRUE(shots().empty());
            }
            EXPECT_EQ(source.is_playing(), c.expected_playing);
            // The next case reuses the name "Speaker", so the old object goes first, together with
            // a loop it may still be playing.
            world.remove(source.object());
            world.step(kFrame);
        }
    }
}

TEST_F(PlaySoundTest, ClipAtPointFollowsTheEffectsSwitch) {
    PlaySound& player = make_player();
    const glm::vec3 where{5.0f, 6.0f, 7.0f};

    player.PlayClipAtPoint(clip_named("boom"), where, 0.5f);
    player.PlayClipAtPoint(av::AudioClip{}, where, 0.5f);
    MyAudioSettings::soundEffects = 0;
    player.PlayClipAtPoint(clip_named("boom"), where, 0.5f);

    // Three calls leave one shot: the second has no clip and the third finds the switch off. The
    // volume and position are those passed in, not the player's.
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots().front().clip, "boom");
    EXPECT_EQ(shots().front().position, where);
    EXPECT_FLOAT_EQ(shots().front().volume, 0.5f);
}

TEST_F(PlaySoundTest, SharedStateResetClearsTheCurrentPlayer) {
    make_player();
    ASSERT_TRUE(PlaySound::instance);

    // The world and the player object in it still exist at this point; it is the static handle
    // that must be emptied.
    av::reset_shared_state();
    EXPECT_FALSE(PlaySound::instance);
}

}  // namespace
