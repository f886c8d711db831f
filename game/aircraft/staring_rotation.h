#pragma once
// A mover driven by the stick: `staring_movement` turns its object by −stick x
// degrees about local z and moves it by stick y units along local z. Nothing
// in the game calls it; a scene may bind it.

#include "platform/core/registry.h"

class staring_rotation : public av::Component {
public:
    void staring_movement();

    static void bind(av::Binder<staring_rotation>& b);
};
