#pragma once
// A checkpoint of the route.

#include "platform/core/registry.h"

class destroy_this : public av::Component {
public:
    static inline int CheckPoint_counter = 0;  // checkpoints passed

    static void bind(av::Binder<destroy_this>& b);
};
