#pragma once
// Plays `landingClip` once each time the class-wide `Landing_anim_check` is
// raised, and lowers it. Nothing in the game raises the flag; a scene or a
// scenario may.

#include <string>

#include "platform/anim/animation_player.h"
#include "platform/core/registry.h"

class Boing_AnimPlay : public av::Component {
public:
    static inline bool Landing_anim_check = false;
    std::string landingClip;           // clip name on this object's animation player
    av::Ref<av::AnimationPlayer> anim;  // taken on the first frame

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<Boing_AnimPlay>& b);
};
