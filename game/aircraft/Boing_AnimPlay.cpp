/*
 * Polls the shared flag every frame; the first instance to see it raised plays its clip and clears
 * it, so other instances miss that request.
 */
#include "game/aircraft/Boing_AnimPlay.h"

#include "platform/core/scene_object.h"

void Boing_AnimPlay::on_first_frame() { anim.reset(object().get_component<av::AnimationPlayer>()); }

void Boing_AnimPlay::on_frame() {
    if (!Landing_anim_check) return;
    if (anim) anim->play(landingClip);
    // Lowered even without an animation player.
    Landing_anim_check = false;
}

void Boing_AnimPlay::bind(av::Binder<Boing_AnimPlay>& b) {
    b.shared("Landing_anim_check", &Boing_AnimPlay::Landing_anim_check);
    b.field("landingClip", &Boing_AnimPlay::landingClip);
    b.field("anim", &Boing_AnimPlay::anim);
}

AV_REGISTER_COMPONENT(Boing_AnimPlay)
