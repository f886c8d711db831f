#pragma once
// A propeller spinning by `speed_Rot` degrees per frame about one local axis
// (x if `x` is set, else y, else z) until the crash detector stores 1 under
// "Failed".

#include "platform/core/registry.h"

class Rotate_propeller_new : public av::Component {
public:
    float speed_Rot = 0.0f;  // degrees per frame
    bool x = false;
    bool y = false;
    bool z = false;

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<Rotate_propeller_new>& b);
};
