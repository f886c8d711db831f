/*
 * Ends the bird-strike sequence in two timed stages after a single collision. The trigger removes
 * the seagull and marks the aircraft as hit; time_scale then restores normal speed and the
 * controls, and destroy_seg restores the camera and clears the sequence. The delays set that
 * order.
 */
#include "game/route/triggerEnterRing.h"

#include "game/aircraft/HeliController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {

void show(const av::Ref<av::SceneObject>& object) {
    if (object) object->set_active(true);
}

}  // namespace

void triggerEnterRing::on_trigger_enter(av::SceneObject& other) {
    // Later seagulls are ignored and stay in the scene.
    if (other.tag() != "segull" || !collide_once) return;
    collide_once = false;
    // Detached first, so that removing the seagull cannot take the sequence object with it.
    if (segull_obj) segull_obj->set_parent(nullptr);
    world().remove(other);
    // Must stay the later of the two timed calls: destroy_seg removes this object, which still has
    // to run time_scale at 0.5 s.
    invoke("destroy_seg", 0.8f);
    show(activate_SmokeTrail);
    HeliController::isPlane_hitted = true;
    // A strike before the level controller's slow-down must not be followed
    // by it: nothing would bring the time scale back to 1.
    if (Game_Manager* level = Game_Manager::instance.get()) level->cancel_invoke("time_scale_down");
    invoke("time_scale", 0.5f);
}

void triggerEnterRing::time_scale() {
    world().set_time_scale(1.0f);
    show(game_play);
    show(joystick);
}

void triggerEnterRing::destroy_seg() {
    if (main_camera) {
        // SmoothFollow is looked up on the camera's own object; a camera without one is still
        // enabled.
        if (auto* follow = main_camera->object().get_component<SmoothFollow>()) follow->set_enabled(true);
        main_camera->set_enabled(true);
    }
    if (segull_obj) world().remove(*segull_obj);
    world().remove(object());
}

void triggerEnterRing::bind(av::Binder<triggerEnterRing>& b) {
    b.field("activate_SmokeTrail", &triggerEnterRing::activate_SmokeTrail);
    b.field("segull_obj", &triggerEnterRing::segull_obj);
    b.field("main_camera", &triggerEnterRing::main_camera);
    b.field("game_play", &triggerEnterRing::game_play);
    b.field("joystick", &triggerEnterRing::joystick);
    b.field("collide_once", &triggerEnterRing::collide_once);
    b.method("time_scale", &triggerEnterRing::time_scale);
    b.method("destroy_seg", &triggerEnterRing::destroy_seg);
}

AV_REGISTER_COMPONENT(triggerEnterRing)
