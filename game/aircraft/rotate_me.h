#pragma once
// Turns its object by −5 degrees about its local z axis every frame.

#include "platform/core/registry.h"

class rotate_me : public av::Component {
public:
    void on_frame() override;
};
