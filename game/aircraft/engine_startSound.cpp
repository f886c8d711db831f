/*
 * Plays the start-up clip once through the object's own audio source, doing nothing if there is no
 * source or soundEffects is not 1.
 */
#include "game/aircraft/engine_startSound.h"

#include "game/sound/MyAudioSettings.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

void engine_startSound::on_first_frame() {
    av::AudioSource* source = object().get_component<av::AudioSource>();
    if (!source || MyAudioSettings::soundEffects != 1) return;
    // Set before play so that the source starts this clip.
    source->set_clip(engine_startsound);
    source->play();
}

void engine_startSound::bind(av::Binder<engine_startSound>& b) {
    b.field("engine_startsound", &engine_startSound::engine_startsound);
}

AV_REGISTER_COMPONENT(engine_startSound)
