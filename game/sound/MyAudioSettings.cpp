/*
 * Loads the two class-wide sound switches from the preferences and writes flipped values back. The
 * toggles never change the switches themselves, so two calls without assigning the result in
 * between store the same value twice.
 */
#include "game/sound/MyAudioSettings.h"

#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

void MyAudioSettings::on_created() {
    av::Prefs& prefs = world().prefs();
    // The listener is muted while the switches load, then set to full volume.
    world().audio().set_listener_volume(0.0f);
    // Without a stored key the switch keeps its present value.
    if (prefs.has_key("SFX")) soundEffects = prefs.get_int("SFX");
    if (prefs.has_key("BackgroundSound")) background = prefs.get_int("BackgroundSound");
    world().audio().set_listener_volume(1.0f);
}

int MyAudioSettings::ToggleSaveSoundEffectsSettings() {
    av::Prefs& prefs = world().prefs();
    prefs.set_int("SFX", 1 - soundEffects);
    prefs.save();
    return prefs.get_int("SFX");
}

int MyAudioSettings::ToggleSaveBackgroundSoundSettings() {
    av::Prefs& prefs = world().prefs();
    prefs.set_int("BackgroundSound", 1 - background);
    prefs.save();
    return prefs.get_int("BackgroundSound");
}

void MyAudioSettings::bind(av::Binder<MyAudioSettings>& b) {
    b.shared("background", &MyAudioSettings::background);
    b.shared("soundEffects", &MyAudioSettings::soundEffects);
    b.method("ToggleSaveSoundEffectsSettings", &MyAudioSettings::ToggleSaveSoundEffectsSettings);
    b.method("ToggleSaveBackgroundSoundSettings", &MyAudioSettings::ToggleSaveBackgroundSoundSettings);
}

AV_REGISTER_COMPONENT(MyAudioSettings)
