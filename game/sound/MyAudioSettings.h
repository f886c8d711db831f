#pragma once
// The two sound switches, stored under "SFX" and "BackgroundSound": sound
// effects on (1) or off (0) — also the effects' volume — and music on or off.

#include "game/common/pref_keys.h"
#include "platform/core/registry.h"

class MyAudioSettings : public av::Component {
public:
    static inline int background = game::pref::BackgroundSound.default_value;
    static inline int soundEffects = game::pref::SFX.default_value;

    void on_created() override;

    /// Stores 1 − soundEffects under "SFX", flushes, and returns the stored
    /// value; the caller assigns it (soundEffects itself is left alone).
    int ToggleSaveSoundEffectsSettings();
    /// The same for background and "BackgroundSound".
    int ToggleSaveBackgroundSoundSettings();

    static void bind(av::Binder<MyAudioSettings>& b);
};
