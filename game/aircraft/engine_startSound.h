#pragma once
// Starts the engine's start-up sound on its object's audio source on the
// first frame, while sound effects are on.

#include "platform/audio/audio_clip.h"
#include "platform/core/registry.h"

class engine_startSound : public av::Component {
public:
    av::AudioClip engine_startsound;

    void on_first_frame() override;

    static void bind(av::Binder<engine_startSound>& b);
};
