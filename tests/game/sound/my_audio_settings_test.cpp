// The two sound switches: stored, flushed and read back by the toggles, and
// taken from the store when a settings holder is created.
#include <gtest/gtest.h>

#include "app/services.h"
#include "tests/support/stored_prefs.h"

#include <memory>
#include <string>

#include "game/sound/MyAudioSettings.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace {

using test_support::MemoryFile;
using test_support::StoredPrefs;

// Builds preferences over a memory file that records into a StoredPrefs kept by the test, so
// stored entries and write counts can be read directly. The tests install such preferences in a
// world, create a settings holder, and compare three places: the store, the value a toggle
// returns, and the static switches. Those switches are shared by all worlds, which is why each
// test begins with a reset.
std::unique_ptr<av::Prefs> prefs_on(StoredPrefs& stored) {
    return std::make_unique<av::Prefs>(std::make_unique<MemoryFile>(stored));
}

MyAudioSettings& make_settings(av::World& world) {
    return world.create_object("AudioSettings").add_component<MyAudioSettings>();
}

class MyAudioSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { av::reset_shared_state(); }

    // Belongs to the fixture rather than a world, so its contents remain when one world is
    // destroyed and another opens the same store.
    StoredPrefs stored;
};

TEST_F(MyAudioSettingsTest, TogglesStoreTheOppositeFlushAndReturnItLeavingTheSwitch) {
    struct Case {
        const char* key;
        int (MyAudioSettings::*toggle)();
        int* field;
    };
    const Case cases[] = {
        {"SFX", &MyAudioSettings::ToggleSaveSoundEffectsSettings, &MyAudioSettings::soundEffects},
        {"BackgroundSound", &MyAudioSettings::ToggleSaveBackgroundSoundSettings, &MyAudioSettings::background},
    };
    av::app::StandaloneWorld world;
    // Must come before the holder is created, since creation is when the switches are read from
    // the store.
    world.set_prefs(prefs_on(stored));
    MyAudioSettings& settings = make_settings(world);

    for (const Case& c : cases) {
        for (int value : {1, 0}) {
            SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(value));
            *c.field = value;
            const int writes_before = stored.writes;

            // From 1 the toggle returns and stores 0 but leaves the field at 1; assigning the
            // result is the caller's job.
            EXPECT_EQ((settings.*c.toggle)(), 1 - value);
            EXPECT_EQ(world.prefs().get_int(c.key), 1 - value);
            // Exactly one more write: the toggle flushes by itself, and only once.
            EXPECT_EQ(stored.writes, writes_before + 1);
            EXPECT_EQ(stored.entries.at(c.key), av::PrefValue(1 - value));
            EXPECT_EQ(*c.field, value);
        }
    }
}

TEST_F(MyAudioSettingsTest, SwitchesSurviveARestart) {
    {
        av::app::StandaloneWorld world;
        world.set_prefs(prefs_on(stored));
        MyAudioSettings& settings = make_settings(world);
        // As the menu's switches do: flip the value, store, assign.
        MyAudioSettings::soundEffects = settings.ToggleSaveSoundEffectsSettings();
        MyAudioSettings::background = settings.ToggleSaveBackgroundSoundSettings();
    }

    av::reset_shared_state();  // a new run starts with both on
    // Without these checks, zeros left over from the first world would let the final expectations
    // pass with nothing read from the store.
    ASSERT_EQ(MyAudioSettings::soundEffects, 1);
    ASSERT_EQ(MyAudioSettings::background, 1);

    av::app::StandaloneWorld world;
    world.set_prefs(prefs_on(stored));
    make_settings(world);
    EXPECT_EQ(MyAudioSettings::soundEffects, 0);
    EXPECT_EQ(MyAudioSettings::background, 0);
    // Even with both switches off, the listener volume stays full.
    EXPECT_EQ(world.audio().listener_volume(), 1.0f);
}

TEST_F(MyAudioSettingsTest, CreationWithNothingStoredKeepsBothOn) {
    av::app::StandaloneWorld world;
    // Set away from 1.0 so that the full volume expected below must come from creating the holder.
    world.audio().set_listener_volume(0.3f);
    make_settings(world);
    EXPECT_EQ(MyAudioSettings::soundEffects, 1);
    EXPECT_EQ(MyAudioSettings::background, 1);
    // Creation only reads: a missing key counts as on and isn't written back as a default.
    EXPECT_FALSE(world.prefs().has_key("SFX"));
    EXPECT_EQ(world.audio().listener_volume(), 1.0f);
}

TEST_F(MyAudioSettingsTest, SharedStateResetTurnsBothSwitchesOn) {
    // Both start at 0, so the reset has something to change; no holder or world is needed.
    MyAudioSettings::soundEffects = 0;
    MyAudioSettings::background = 0;
    av::reset_shared_state();
    EXPECT_EQ(MyAudioSettings::soundEffects, 1);
    EXPECT_EQ(MyAudioSettings::background, 1);
}

}  // namespace
