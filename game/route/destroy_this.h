#pragma once
// A checkpoint of the route: a sprite with a trigger zone and an audio source.
// Every pass of the aircraft counts into CheckPoint_counter; the first one
// also collects the checkpoint: white, collider off, the next hidden
// checkpoint revealed, one more for the completion pay, chimes, and the
// object removed 1 s later.
//
// The sprite is the object's av::Image; its one tint stands for both the
// sprite's colour and its material's colour.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

class destroy_this : public av::Component {
public:
    int this_number = 0;                       // position in the route, passed to the revealer
    bool play_once = true;                     // not yet collected
    static inline int CheckPoint_counter = 0;  // passes since the last reset
    av::AudioClip clip;                        // the checkpoint's own chime
    av::Ref<av::AudioSource> source;           // the object's source, looked up on the first frame

    /// Restarts the shared pass counter: a checkpoint revealed later resets it then.
    void on_first_frame() override;
    void on_trigger_enter(av::SceneObject& other) override;

    /// Removes the collected checkpoint (timed call).
    void destroy_this_obj();

    static void bind(av::Binder<destroy_this>& b);
};
