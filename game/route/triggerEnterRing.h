#pragma once
// The strike zone of the bird-strike sequence. The first seagull (tag
// "segull") to enter it strikes the aircraft: the seagull goes, the smoke
// trail shows and the aircraft gets its nudge; 0.5 s of game time later the
// time scale is back to 1 and the flight interface and joystick show; 0.8 s
// after the strike the main camera is back and the sequence objects are gone.

#include "platform/core/registry.h"
#include "platform/render/camera.h"

class triggerEnterRing : public av::Component {
public:
    av::Ref<av::SceneObject> activate_SmokeTrail;  // smoke trail shown after the strike
    av::Ref<av::SceneObject> segull_obj;           // the sequence object, detached and removed
    av::Ref<av::Camera> main_camera;               // the main flight camera, with its SmoothFollow
    av::Ref<av::SceneObject> game_play;            // the in-flight interface
    av::Ref<av::SceneObject> joystick;             // the on-screen joystick
    bool collide_once = true;                      // the strike has not happened yet

    void on_trigger_enter(av::SceneObject& other) override;

    /// Ends the slow motion and hands the flight to the player (timed call).
    void time_scale();
    /// Brings the main camera back and removes the sequence (timed call).
    void destroy_seg();

    static void bind(av::Binder<triggerEnterRing>& b);
};
