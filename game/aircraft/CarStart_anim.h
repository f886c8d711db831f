#pragma once
// Puts the wings in their closed start pose at once: plays "Wings_close" on
// its object's animation player at ten times its speed on the first frame.

#include "platform/core/registry.h"

class CarStart_anim : public av::Component {
public:
    void on_first_frame() override;
};
