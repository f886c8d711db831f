/*
 * Copies the stored sound switches into static values that PlaySound reads, holding the listener
 * volume at 0 while they load. The toggles take the old state from those statics, not from the
 * preferences, so two toggles without an assignment in between store the same value twice.
 */
#include "game/common/pref_keys.h"
#include "game/sound/MyAudioSettings.h"

#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

void MyAudioSettings::on_created() {
    av::Prefs& prefs = world().prefs();
    world().audio().set_listener_volume(0.0f);
    game::pref::load(prefs, game::pref::SFX, soundEffects);
    game::pref::load(prefs, game::pref::BackgroundSound, background);
    world().audio().set_listener_volume(1.0f);
}

int MyAudioSettings::ToggleSaveSoundEffectsSettings() {
    av::Prefs& prefs = world().prefs();
    // Flips 1 to 0 and 0 to 1; the result stays a valid switch only while soundEffects is one of
    // the two.
    game::pref::set(prefs, game::pref::SFX, 1 - soundEffects);
    prefs.save();
    return game::pref::get(prefs, game::pref::SFX);
}

int MyAudioSettings::ToggleSaveBackgroundSoundSettings() {
    av::Prefs& prefs = world().prefs();
    game::pref::set(prefs, game::pref::BackgroundSound, 1 - background);
    prefs.save();
    return game::pref::get(prefs, game::pref::BackgroundSound);
}

void MyAudioSettings::bind(av::Binder<MyAudioSettings>& b) {
    b.shared("background", &MyAudioSettings::background);
    b.shared("soundEffects", &MyAudioSettings::soundEffects);
    b.method("ToggleSaveSoundEffectsSettings", &MyAudioSettings::ToggleSaveSoundEffectsSettings);
    b.method("ToggleSaveBackgroundSoundSettings", &MyAudioSettings::ToggleSaveBackgroundSoundSettings);
}

AV_REGISTER_COMPONENT(MyAudioSettings)
