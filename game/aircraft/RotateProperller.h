#pragma once
// A propeller spinning about its local z axis by `speed` degrees per frame
// until the crash detector stores 1 under "Failed".

#include "platform/core/registry.h"

class RotateProperller : public av::Component {
public:
    float speed = 0.0f;  // degrees per frame

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<RotateProperller>& b);
};
