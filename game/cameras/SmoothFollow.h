#pragma once
// Chase camera behaviour: follows a target after every frame's updates.

#include "platform/core/registry.h"

class SmoothFollow : public av::Component {
public:
    static void bind(av::Binder<SmoothFollow>& b);
};
