#pragma once
// Camera behaviour that keeps a target in view after every frame's updates.

#include "platform/core/registry.h"

class SmoothLookAt : public av::Component {
public:
    static void bind(av::Binder<SmoothLookAt>& b);
};
