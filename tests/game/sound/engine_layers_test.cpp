// The engine's layers: they follow the engine source's state, mute and pitch,
// and the crossfade by pitch brings the power loop, the wash and the wind in
// as the idle loop gives way.
#include <gtest/gtest.h>

#include <string>

#include "app/services.h"
#include "game/sound/EngineLayers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace {

// Drives the layers component through the engine source alone: a test plays, pauses, mutes or
// repitches the engine, steps the world, and reads what the power, wash and wind sources became.
// The fixture builds the four looping sources and wires them to the component before any frame
// runs. State and mute are checked after one frame, while volumes need many frames because they
// glide toward their targets.
constexpr float kFrame = 1.0f / 60.0f;

class EngineLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        av::reset_shared_state();
        engine = &loop("Engine");
        power = &loop("Power");
        wash = &loop("Wash");
        wind = &loop("Wind");
        // Started by hand because the layers don't start or stop the wind with the engine; the
        // tests need it already running.
        wind->play();
        layers = &world.create_object("Layers").add_component<EngineLayers>();
        layers->engines = {engine};
        layers->power = power;
        layers->wash = wash;
        layers->winds = {wind};
    }

    av::AudioSource& loop(const std::string& name) {
        auto& s = world.create_object(name).add_component<av::AudioSource>();
        // The clip lasts two seconds, as long as one settle() call, so without looping a source
        // could run out in mid-test.
        s.set_clip(av::AudioClip{name + "_loop", 2.0f});
        s.set_loop(true);
        return s;
    }

    // Long enough for the volumes' glide to settle.
    void settle() {
        // 120 frames of 1/60 s make two seconds.
        for (int i = 0; i < 120; ++i) world.step(kFrame);
    }

    av::app::StandaloneWorld world;
    av::AudioSource* engine = nullptr;
    av::AudioSource* power = nullptr;
    av::AudioSource* wash = nullptr;
    av::AudioSource* wind = nullptr;
    EngineLayers* layers = nullptr;
};

TEST_F(EngineLayersTest, LayersPlayPauseStopAndMuteWithTheEngine) {
    world.step(kFrame);
    EXPECT_FALSE(power->is_playing());

    engine->play();
    // Muted while playing: the layers must still start, and only their mute flag shows the
    // difference, so state and mute are followed separately.
    engine->set_mute(true);
    world.step(kFrame);
    EXPECT_TRUE(power->is_playing());
    EXPECT_TRUE(wash->is_playing());
    EXPECT_TRUE(power->is_muted());

    engine->set_mute(false);
    engine->pause();
    world.step(kFrame);
    EXPECT_TRUE(power->is_paused());
    EXPECT_FALSE(power->is_muted());

    engine->un_pause();
    world.step(kFrame);
    EXPECT_TRUE(power->is_playing());

    engine->stop();
    world.step(kFrame);
    EXPECT_FALSE(power->is_playing());
    EXPECT_FALSE(wash->is_playing());
    EXPECT_TRUE(wind->is_playing()) << "the wind belongs to its own group";
}

TEST_F(EngineLayersTest, TheCrossfadeFollowsThePitch) {
    engine->play();
    struct Case {
        float pitch;
        float idle, power, wash, wind;
    };
    // Expected volumes are read from the component's own fields, so retuning those values doesn't
    // break the test.
    const EngineLayers& l = *layers;
    // Both ends, then the midpoint, where each volume must be the mean of its low and high values.
    // Pitch 3.0 expects the same volumes as full_pitch, so the fade stops there. Pitch 0 keeps the
    // low volumes except for the wind, which goes silent.
    const Case cases[] = {
        {l.idle_pitch, l.idle_volume_low, l.power_volume_low, l.wash_volume_low, l.wind_volume_low},
        {l.full_pitch, l.idle_volume_high, l.power_volume_high, l.wash_volume_high, l.wind_volume_high},
        {(l.idle_pitch + l.full_pitch) / 2, (l.idle_volume_low + l.idle_volume_high) / 2,
         (l.power_volume_low + l.power_volume_high) / 2, (l.wash_volume_low + l.wash_volume_high) / 2,
         (l.wind_volume_low + l.wind_volume_high) / 2},
        {3.0f, l.idle_volume_high, l.power_volume_high, l.wash_volume_high, l.wind_volume_high},
        {0.0f, l.idle_volume_low, l.power_volume_low, l.wash_volume_low, 0.0f},  // held: no wind either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        engine->set_pitch(c.pitch);
        settle();
        EXPECT_NEAR(engine->volume(), c.idle, 1e-3);
        EXPECT_NEAR(power->volume(), c.power, 1e-3);
        EXPECT_NEAR(wash->volume(), c.wash, 1e-3);
        EXPECT_NEAR(wind->volume(), c.wind, 1e-3);
        EXPECT_FLOAT_EQ(power->pitch(), c.pitch) << "the power loop runs at the engine's pitch";
        // Compares two yes-or-no answers: the wash may run at a pitch of its own, but must be at
        // zero exactly when the engine is.
        EXPECT_EQ(wash->pitch() == 0.0f, c.pitch == 0.0f) << "the wash holds where the engine holds";
    }
    EXPECT_LT(layers->power_of(0.1f), 1e-6f);
}

TEST_F(EngineLayersTest, VolumesGlideRatherThanJump) {
    engine->play();
    engine->set_pitch(layers->idle_pitch);
    // Settles at the idle volume first, so that the next pitch change starts a full-length glide.
    settle();
    engine->set_pitch(layers->full_pitch);
    world.step(kFrame);
    // One frame after the change the power loop must still be under a fifth of its final volume; a
    // direct assignment would already be there.
    EXPECT_LT(power->volume(), 0.2f * layers->power_volume_high);
    settle();
    EXPECT_NEAR(power->volume(), layers->power_volume_high, 1e-3);
}

TEST_F(EngineLayersTest, TheFirstLiveEngineIsFollowed) {
    av::AudioSource& other = loop("OtherEngine");
    layers->engines = {engine, &other};
    // The first entry is now inactive and was never played, so the power loop can only run by
    // following the second.
    engine->object().set_active(false);
    other.play();
    other.set_pitch(layers->full_pitch);
    settle();
    EXPECT_TRUE(power->is_playing());
    EXPECT_FLOAT_EQ(power->pitch(), layers->full_pitch);
}

}  // namespace
