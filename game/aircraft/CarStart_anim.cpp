/*
 * Sets the clip's speed before playing it; without a player or that clip it does neither, but the
 * log line is written in every case.
 */
#include "game/aircraft/CarStart_anim.h"

#include "platform/anim/animation_player.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

void CarStart_anim::on_first_frame() {
    if (auto* anim = object().get_component<av::AnimationPlayer>()) {
        if (av::AnimationClip* wings = anim->find_clip("Wings_close")) {
            wings->speed = 10.0f;
            anim->play("Wings_close");
        }
    }
    av::log().write("animplay");
}

AV_REGISTER_COMPONENT(CarStart_anim)
